/*
 * Lays out and draws one inbox row and passes its two buttons' clicks on to the inbox. The buttons
 * carry only the message id, and the click handlers look up the live inbox by themselves, so they
 * hold no pointer to a row. Layout has to run after the row's rectangle changes, because Draw
 * works from the three column rectangles it leaves behind.
 */
#include "online/GUI_OnlineMessage.h"

#include "engine/Colours.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "gui/GUI_SubtleTextButton.h"
#include "online/GUI_Inbox.h"

namespace
{
constexpr uint32_t kOutline = 0x80FFFFFFu;
// Enough lines for the longest message the manager keeps, at the row's height.
constexpr int kMessageLines = 3;

void OnDeleteMessage(intptr_t id)
{
    // Without a live inbox the click does nothing.
    if (GUI_Inbox* inbox = GUI_Inbox::Live())
        inbox->DeleteMessage(static_cast<int>(id));
}

void OnBlockSender(intptr_t id)
{
    if (GUI_Inbox* inbox = GUI_Inbox::Live())
        inbox->BlockSender(static_cast<int>(id));
}

void PlaceButton(GUI_SubtleTextButton& button, int left, int top, int right, int bottom)
{
    button.SetRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                   static_cast<float>(bottom));
}
} // namespace

GUI_OnlineMessage::GUI_OnlineMessage(SIM_OnlineMessage shown) : message_(std::move(shown))
{
    blockButton_ = MakeButton<GUI_SubtleTextButton>(OnBlockSender, "ONLINEMESSAGE_BLOCKSENDER",
                                                    static_cast<intptr_t>(message_.id));
    deleteButton_ = MakeButton<GUI_SubtleTextButton>(OnDeleteMessage, "ONLINEMESSAGE_DELETE",
                                                     static_cast<intptr_t>(message_.id));
}

void GUI_OnlineMessage::Layout()
{
    // The columns differ only in their left edge: each runs on to the row's right edge, so they
    // overlap. For a row starting at x 0 they begin at 2, 152 and 302.
    const GUIRect inner{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    dateRect = inner;
    senderRect = GUIRect{inner.left + 150, inner.top, inner.right, inner.bottom};
    messageRect = GUIRect{inner.left + 300, inner.top, inner.right, inner.bottom};
    PlaceButton(*deleteButton_, dateRect.left + 10, inner.bottom - 22, dateRect.left + 110,
                inner.bottom - 2);
    PlaceButton(*blockButton_, senderRect.left + 10, inner.bottom - 22, senderRect.left + 110,
                inner.bottom - 2);
}

void GUI_OnlineMessage::Draw()
{
    if (!visible)
        return;
    // dateRect covers the whole inner row, so this one outline frames all three columns.
    GetD3DEngine().DrawRect(kOutline,
                            GRect{dateRect.left, dateRect.top, dateRect.right, dateRect.bottom});
    DrawButtons();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    deleteButton_->DrawLabel();
    blockButton_->DrawLabel();
    // Each column's text stays inside its column; a cut one ends in "...".
    std::string date = message_.date;
    // Works on local copies, since the truncation shortens the string it is given and message_ has
    // to keep the full text.
    std::string sender = message_.sender;
    // The date column is 150 wide, so its text gets 136: it starts 10 in and stops 4 short of the
    // sender.
    text.TruncateText(static_cast<float>(senderRect.left - dateRect.left - 14), date);
    text.TruncateText(static_cast<float>(messageRect.left - senderRect.left - 14), sender);
    text.DrawText(LibTextRenderer::AlignLeft, date, static_cast<float>(dateRect.left + 10),
                  static_cast<float>(dateRect.top), kWhite);
    text.DrawText(LibTextRenderer::AlignLeft, sender, static_cast<float>(senderRect.left + 10),
                  static_cast<float>(senderRect.top), kWhite);
    text.DrawWrappedText(message_.message, static_cast<float>(messageRect.left + 10),
                         static_cast<float>(messageRect.top),
                         static_cast<float>(messageRect.right - messageRect.left - 20), kWhite,
                         kMessageLines);
}
