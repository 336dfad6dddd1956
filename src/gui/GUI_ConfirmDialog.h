#pragma once
#include <string>

#include "engine/GHook.h"
#include "gui/GUI_Callback.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_TextDialog.h"

class GUI_ButtonText;

// The yes/no question box: modal, one at a time. Yes runs the callback (at once, or after
// the screen has faded out when deferred); no, the close button and Escape run nothing.
class GUI_ConfirmDialog : public GUI_TextDialog, public GUI_OneOpen<GUI_ConfirmDialog>
{
public:
    GUI_ConfirmDialog(const std::string& titleKey, const std::string& textKey,
                      GUI_Callback callback, bool deferred);
    // A question whose text is made for the moment (a text, not a key).
    struct Text
    {
        std::string shown;
    };
    GUI_ConfirmDialog(const std::string& titleKey, Text text, GUI_Callback callback, bool deferred);
    ~GUI_ConfirmDialog() override;

    // Set by the battle screen when it paused the battle to ask this question.
    static bool& BattleQuestion();
    // What a battle question asks of the battle screen, which installs itself: resume the
    // battle when it is paused. The null has no battle to resume.
    class BattleHooks
    {
    public:
        virtual ~BattleHooks() = default;
        virtual void ResumeBattle() = 0;
    };
    static GHook<BattleHooks>& Battle();

    GUI_ButtonText* yesButton = nullptr;
    GUI_ButtonText* noButton = nullptr;
    GUI_Callback callback = nullptr;
    bool deferred = false;
};

// Replaces any open question with a new one; the callback receives 0.
GUI_ConfirmDialog* ShowConfirmDialog(const std::string& titleKey, const std::string& textKey,
                                     GUI_Callback callback, bool deferred);
// The same with a text made for the moment.
GUI_ConfirmDialog* ShowConfirmDialog(const std::string& titleKey, GUI_ConfirmDialog::Text text,
                                     GUI_Callback callback, bool deferred);
void OnConfirmYes(intptr_t userData);
void OnConfirmNo(intptr_t userData);
