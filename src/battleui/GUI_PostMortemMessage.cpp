/*
 * Lets the player write to one fixed recipient and shows how the sending went. OnSend hands the
 * text to the screen hooks and records the answer in sent, statusText and statusColour. PlaceParts
 * derives the layout and the state of the field and button from sent, the text and the current
 * rect. Success hides both parts, while a failure keeps them for another try.
 */
#include "battleui/GUI_PostMortemMessage.h"

#include "battleui/GUI_BattleScreenHooks.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_TextEditWindow.h"

namespace
{
constexpr int kAcceptedSound = 3;
}

GUI_PostMortemMessage::GUI_PostMortemMessage(std::string recipientName)
    : caption(GetString("POSTMORTEM_MESSAGE_TEXT")), recipient(std::move(recipientName))
{
    frontOnClick = false;
    // The handler captures this, so the button must not outlive the window.
    sendButton =
        MakeButton<GUI_ButtonText>([this](intptr_t) { OnSend(); }, "POSTMORTEM_MESSAGE_SEND", 0);
    sendButton->SetTooltip(GetString("POSTMORTEM_MESSAGE_SEND_TOOLTIP"), 60);
    textEdit = MakeChildWindow<GUI_TextEditWindow>(std::string(), kMaxLength);
    // PlaceParts uses both pointers, so it may run only once the button and the field exist.
    PlaceParts();
}

void GUI_PostMortemMessage::PlaceParts()
{
    const float l = static_cast<float>(rect.left);
    const float t = static_cast<float>(rect.top);
    const float r = static_cast<float>(rect.right);
    sendButton->SetRect(r - 110.0f, t + 95.0f, r - 10.0f, t + 115.0f);
    textEdit->SetRect(l + 10.0f, t + 30.0f, r - 10.0f, t + 90.0f);
    sendButton->enabled = !sent && !textEdit->GetText().empty();
    sendButton->visible = !sent;
    textEdit->visible = !sent;
}

void GUI_PostMortemMessage::Draw()
{
    // The owner sets the rectangle after construction and the text changes with typing, so the
    // layout and the Send button are refreshed on each draw.
    PlaceParts();
    if (!visible)
        return;
    GetD3DEngine().DrawRect(0x80FFFFFFu, GRect{rect.left, rect.top, rect.right, rect.bottom});
    DrawButtons();
    DrawChildWindows();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawWrappedText(caption, static_cast<float>(rect.left) + 10.0f,
                         static_cast<float>(rect.top),
                         static_cast<float>(rect.right - rect.left) - 20.0f, 0xFFFFFFFFu);
    if (!statusText.empty())
    {
        // Sent: where the field stood. Not sent: beside the button, to try again.
        const float top = static_cast<float>(rect.top) + (sent ? 40.0f : 95.0f);
        // In a box 480 wide the status gets 460 pixels once sent, but 350 beside the button, which
        // starts 110 from the right edge.
        const float room = static_cast<float>(sent ? rect.right - rect.left - 20
                                                   : sendButton->rect.left - rect.left - 20);
        text.DrawWrappedText(statusText, static_cast<float>(rect.left) + 10.0f, top, room,
                             statusColour, 2);
    }
}

void GUI_PostMortemMessage::OnSend()
{
    // The button's enabled state dates from the last PlaceParts, so the text is checked again
    // here.
    if (textEdit->GetText().empty())
        return;
    const GUI_BattleScreenHooks::MessageAnswer answer =
        BattleScreenHooks()->SendOnlineMessage(textEdit->GetText(), recipient);
    if (answer.sent)
    {
        GetSoundManager().PlayGuiSound(kAcceptedSound);
        sent = true;
        statusColour = kSentColour;
        statusText = GetString("POSTMORTEM_MESSAGE_SENT");
        ReplaceTextToken("<NAME>", recipient, statusText);
    }
    else
    {
        // sent stays false and the typed text is not cleared, so the player can press Send again.
        statusColour = kNotSentColour;
        statusText = NotSentText("POSTMORTEM_MESSAGE_NOTSENT", answer.reason);
    }
    // Applies the new state at once instead of waiting for the next draw.
    PlaceParts();
}

std::string GUI_PostMortemMessage::NotSentText(const char* key, const std::string& reason)
{
    std::string text = GetString(key);
    // An empty reason is replaced by the no-server text, so the sentence is not left with a gap.
    ReplaceTextToken("<REASON>", reason.empty() ? GetString("POSTMORTEM_MESSAGE_NOSERVER") : reason,
                     text);
    return text;
}
