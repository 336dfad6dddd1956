/*
 * Lets the player rate a challenge with two star pickers and hands the result to the battle screen
 * hooks. Draw keeps the submit button disabled until both pickers hold a rating. OnSubmit then
 * sends both numbers and either shows the reason for a failure or marks the post-mortem as rated
 * and closes the dialog.
 */
#include "battleui/GUI_RateChallenge.h"

#include "battleui/GUI_BattleScreenHooks.h"
#include "battleui/GUI_PostMortem.h"
#include "battleui/GUI_PostMortemMessage.h"
#include "battleui/GUI_RatingPicker.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_WindowManager.h"

GUI_RateChallenge::GUI_RateChallenge(std::string id) : GUI_Dialog(true), challengeId(std::move(id))
{
    // 30 pixels taller than the pickers need: room for the line that says why a rating was
    // not taken.
    SetSize(450.0f, 230.0f);
    CentreOnScreen();
    // The border must be set before UpdateClientRect, because the pickers are placed from
    // clientRect. Its 48 pixels hold the button, which spans 37 to 17 pixels above the bottom
    // edge.
    bottomBorder = 48.0f;
    UpdateClientRect();
    const float centre = static_cast<float>(rect.left + rect.right) / 2.0f;
    const float bottom = static_cast<float>(rect.bottom);
    submitButton = MakeButton<GUI_ButtonText>(&OnSubmit, "SUBMIT_RATING", 0);
    submitButton->SetRect(centre - 65.0f, bottom - 37.0f, centre + 65.0f, bottom - 17.0f);
    const float left = static_cast<float>(clientRect.left);
    const float top = static_cast<float>(clientRect.top);
    difficulty = MakeChildWindow<GUI_RatingPicker>();
    difficulty->SetRect(left + 20.0f, top + 10.0f, left + 200.0f, top + 42.0f);
    enjoyment = MakeChildWindow<GUI_RatingPicker>();
    enjoyment->SetRect(left + 20.0f, top + 52.0f, left + 200.0f, top + 86.0f);
    difficultyCaption = GetString("RATECHALLENGE_DIFFICULTY");
    enjoymentCaption = GetString("RATECHALLENGE_ENJOYMENT");
    submitButton->enabled = false;
    MakeModal();
    SetTitle("RATECHALLENGE_TITLE");
}

GUI_RateChallenge::~GUI_RateChallenge() = default;

GUI_RateChallenge* GUI_RateChallenge::Open(const std::string& challengeId)
{
    return GUI_RateChallenge::Reopen(challengeId);
}

void GUI_RateChallenge::OnSubmit(intptr_t)
{
    // A static callback has no object of its own, so it works on whichever dialog is live.
    GUI_RateChallenge* dialog = Live();
    // A rating of 0 means no star was chosen, so an incomplete pair is never sent, whatever state
    // the button is in.
    if (dialog == nullptr || dialog->difficulty->rating == 0 || dialog->enjoyment->rating == 0)
        return;
    const GUI_BattleScreenHooks::MessageAnswer answer = BattleScreenHooks()->RateChallenge(
        dialog->challengeId, dialog->difficulty->rating, dialog->enjoyment->rating);
    if (!answer.sent)
    {
        // The stars stay as chosen, to send again.
        GetSoundManager().PlayGuiSound(kGuiSoundError);
        dialog->statusText =
            GUI_PostMortemMessage::NotSentText("RATECHALLENGE_NOTSENT", answer.reason);
        return;
    }
    GetSoundManager().PlayGuiSound(kGuiSoundAccepted);
    if (GUI_PostMortem* postMortem = GUI_PostMortem::Live())
    {
        // The post-mortem may already be closed, or have no rate button, so both are checked.
        postMortem->rated = true;
        if (postMortem->rateButton != nullptr)
            postMortem->rateButton->SetText("POSTMORTEM_RATED");
    }
    // Its own button's callback: deleted once this frame's input is done.
    GetWindowManager().QueueDelete(dialog);
    // The dialog exists until the queued deletion runs, so it gives up its place as the live one
    // now.
    ForgetLive();
}

void GUI_RateChallenge::Draw()
{
    if (!visible)
        return;
    // Recomputed on each visible frame, since the pickers only store their rating and do not
    // notify the dialog.
    submitButton->enabled = difficulty->rating != 0 && enjoyment->rating != 0;
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect, interlace);
    DrawChildWindows();
    LibTextRenderer& text = GetTextRenderer();
    // Without the text renderer the panel, the pickers and the button are still drawn; only the
    // captions and the status are left out.
    if (!text.IsInitialised())
        return;
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignLeft, difficultyCaption,
                  static_cast<float>(clientRect.left + 220),
                  static_cast<float>(clientRect.top + 20), 0xFFFFFFFFu);
    text.DrawText(LibTextRenderer::AlignLeft, enjoymentCaption,
                  static_cast<float>(clientRect.left + 220),
                  static_cast<float>(clientRect.top + 62), 0xFFFFFFFFu);
    if (!statusText.empty())
    {
        // Starts 6 pixels below the second picker, which ends at top + 86, with a margin of 20
        // pixels on each side.
        text.DrawWrappedText(statusText, static_cast<float>(clientRect.left + 20),
                             static_cast<float>(clientRect.top + 92),
                             static_cast<float>(clientRect.right - clientRect.left - 40),
                             GUI_PostMortemMessage::kNotSentColour, 2);
    }
    text.Flush();
}
