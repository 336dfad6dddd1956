/*
 * Asks a yes/no question in a single modal dialog and routes the answer. ShowConfirmDialog closes
 * the open question, clears the battle flag and opens the new one; the two button functions find
 * the dialog through Live rather than through their argument. Both answers close it and clear the
 * flag, but only No resumes a paused battle.
 */
#include "gui/GUI_ConfirmDialog.h"

#include <utility>

#include "engine/ErrorFunctions.h"
#include "engine/StringTable.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ScreenFader.h"
#include "gui/GUI_WindowManager.h"

bool& GUI_ConfirmDialog::BattleQuestion()
{
    // One flag serves every question, so it has to be cleared whenever a question opens or is
    // answered.
    static bool battleQuestion = false;
    return battleQuestion;
}

GHook<GUI_ConfirmDialog::BattleHooks>& GUI_ConfirmDialog::Battle()
{
    // Stands in until a battle screen installs itself, so the No button can call the hook without
    // a check.
    class NullBattleHooks final : public BattleHooks
    {
    public:
        void ResumeBattle() override {}
    };
    return StaticHook<BattleHooks, NullBattleHooks>("confirm dialog battle hooks");
}

GUI_ConfirmDialog::GUI_ConfirmDialog(const std::string& titleKey, const std::string& textKey,
                                     GUI_Callback callback, bool deferred)
    : GUI_ConfirmDialog(titleKey, Text{GetString(textKey)}, callback, deferred)
{
}

GUI_ConfirmDialog::GUI_ConfirmDialog(const std::string& titleKey, Text text, GUI_Callback callback,
                                     bool deferred)
    : GUI_TextDialog(text.shown, 32.0f, true), deferred(deferred)
{
    // The size comes before centring, and both come before the buttons, whose places are worked
    // out from the final rectangle.
    SetSize(400.0f, WrappedTextHeight() + 110.0f);
    CentreOnScreen();
    AddToWindowManager();
    SetTitle(titleKey);
    ReportAssertFailure(callback != nullptr, "GUI_ConfirmDialog", 31);
    this->callback = callback;
    bottomBorder = 40.0f;
    // The border was changed just above, so the client rectangle is worked out again to end 40
    // pixels above the bottom, clear of the buttons.
    UpdateClientRect();

    noButton = MakeButton<GUI_ButtonText>(OnConfirmNo, "CONFIRM_NO", 0);
    yesButton = MakeButton<GUI_ButtonText>(OnConfirmYes, "CONFIRM_YES", 0);
    const float centreX = static_cast<float>((rect.left + rect.right) / 2);
    const float bottom = static_cast<float>(rect.bottom);
    // For a dialog from 200 to 600 the centre is 400: No spans 220 to 390 and Yes 410 to 590.
    noButton->SetRect(static_cast<float>(rect.left + 20), bottom - 30.0f, centreX - 10.0f,
                      bottom - 10.0f);
    yesButton->SetRect(centreX + 10.0f, bottom - 30.0f, static_cast<float>(rect.right - 10),
                       bottom - 10.0f);
    MakeModal();
}

GUI_ConfirmDialog::~GUI_ConfirmDialog() = default;

GUI_ConfirmDialog* ShowConfirmDialog(const std::string& titleKey, const std::string& textKey,
                                     GUI_Callback callback, bool deferred)
{
    return ShowConfirmDialog(titleKey, GUI_ConfirmDialog::Text{GetString(textKey)}, callback,
                             deferred);
}

GUI_ConfirmDialog* ShowConfirmDialog(const std::string& titleKey, GUI_ConfirmDialog::Text text,
                                     GUI_Callback callback, bool deferred)
{
    GUI_ConfirmDialog::CloseLive();
    // A caller asking a battle question must set the flag after this function returns, since it is
    // cleared here.
    GUI_ConfirmDialog::BattleQuestion() = false;
    return GetWindowManager().Open<GUI_ConfirmDialog>(titleKey, std::move(text), callback,
                                                      deferred);
}

void OnConfirmYes(intptr_t)
{
    GUI_ConfirmDialog* open = GUI_ConfirmDialog::Live();
    if (!open)
        return;
    // Copied out first, because the dialog must not be read once it has been closed.
    const GUI_Callback callback = open->callback;
    const bool deferred = open->deferred;
    GUI_ConfirmDialog::ForgetAndCloseLive();
    // Cleared before the callback runs, so a callback that opens a battle question of its own
    // keeps its flag.
    GUI_ConfirmDialog::BattleQuestion() = false;
    if (!callback)
        return;
    if (deferred)
        GetScreenFader().FadeOutAndCall(callback, 0);
    else
        callback(0);
}

void OnConfirmNo(intptr_t)
{
    // The flag is read before it is cleared below; otherwise the battle would stay paused.
    if (GUI_ConfirmDialog::BattleQuestion())
        GUI_ConfirmDialog::Battle()->ResumeBattle();
    GUI_ConfirmDialog::ForgetAndCloseLive();
    GUI_ConfirmDialog::BattleQuestion() = false;
}
