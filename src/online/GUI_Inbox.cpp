/*
 * Shows the player's messages as a scrolling list of rows and lets one be deleted or its sender
 * blocked. Refresh asks the message manager for new messages and FillMessages turns the held list
 * into row windows, starting at the scroll bar's first line. Delete and block go through the
 * manager, then Report words the outcome and the rows are rebuilt. Draw rebuilds the rows too when
 * the scroll bar has moved, so the rows, the scroll bar and the manager's list have to stay in
 * step.
 */
#include "online/GUI_Inbox.h"

#include <algorithm>
#include <cmath>

#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "online/GUI_OnlineMessage.h"
#include "online/SIM_OnlineMessageManager.h"
#include "online/SIM_Server.h"
#include "online/StatusColours.h"

namespace
{
void OnChallengesButton(intptr_t)
{
    GetTransition().Begin();
    Navigation().SetMode(MODE_CHALLENGELIST);
}

GRect ToRect(const GUIRect& r)
{
    return GRect{r.left, r.top, r.right, r.bottom};
}
} // namespace

// The order matters: the child positions are taken from clientRect, so the border, size and
// centring are settled before UpdateClientRect, and the scroll bar stands before the headers that
// end at its left edge.
GUI_Inbox::GUI_Inbox(SIM_OnlineMessageManager& messages) : GUI_Dialog(false), messages_(messages)
{
    bottomBorder = 46.0f;
    SetRect(0, 0, 900, 540);
    CentreOnScreen();
    UpdateClientRect();
    const int L = clientRect.left;
    const int T = clientRect.top;
    const int R = clientRect.right;
    const int B = clientRect.bottom;
    scrollBar_ = MakeChildWindow<GUI_ScrollingWindow>();
    scrollBar_->SetRect(static_cast<float>(R - 25), static_cast<float>(T + 5),
                        static_cast<float>(R - 5), static_cast<float>(B - 5));
    headerRects_[0] = GUIRect{L + 2, T + 4, L + 150, T + 24};
    headerRects_[1] = GUIRect{L + 152, T + 4, L + 300, T + 24};
    headerRects_[2] = GUIRect{L + 302, T + 4, scrollBar_->rect.left - 4, T + 24};
    headers_ = {GetString("MESSAGES_COLUMN_DATE"), GetString("MESSAGES_COLUMN_FROM"),
                GetString("MESSAGES_COLUMN_MESSAGE")};
    // FillMessages reads the scroll bar and the first header's rectangle, so this can't move above
    // their setup.
    Refresh();
    SetTitle("INBOX_TITLE");
    challengesButton_ = MakeButton<GUI_ButtonText>(OnChallengesButton, "MAINMENU_CHALLENGES", 0);
    challengesButton_->SetTooltip(GetString("TOOLTIP_MAINMENU_CHALLENGES"),
                                  GUI_Tooltip::kButtonDelay);
    // Placed from rect rather than clientRect: 30 to 10 units above the dialog's lower edge, which
    // is inside the 46 unit bottom border and so below the list.
    challengesButton_->SetRect(
        static_cast<float>(rect.right - 150), static_cast<float>(rect.bottom - 30),
        static_cast<float>(rect.right - 20), static_cast<float>(rect.bottom - 10));
    // The challenges need an online name, as on the main menu.
    challengesButton_->enabled = GetServer().IsUserNameStored();
}

void GUI_Inbox::Refresh()
{
    messages_.FetchNewMessages();
    FillMessages();
}

// Makes windows just for the rows in view. The old ones go first, so pointers taken from Rows()
// before this call must not be used after it.
void GUI_Inbox::FillMessages()
{
    DeleteWindowRows(rows_);
    const std::vector<SIM_OnlineMessage> all = messages_.AllMessages();
    int y = headerRects_[0].bottom + 2;
    const int first = scrollBar_->firstLine;
    for (int i = 0; i < static_cast<int>(all.size()); ++i)
    {
        if (i < first)
            continue;
        // A row is made while its full 60 units end above the client area's bottom. With a client
        // area 460 high the first row starts at 26 and the seventh at 386, ending at 446; an
        // eighth at 446 fails the test against 400.
        if (!(clientRect.bottom - 60 > y))
            break;
        auto* row = MakeChildWindow<GUI_OnlineMessage>(all[static_cast<size_t>(i)]);
        row->SetRect(static_cast<float>(clientRect.left), static_cast<float>(y),
                     static_cast<float>(scrollBar_->rect.left - 2),
                     static_cast<float>(y + kRowHeight));
        row->Layout();
        rows_.push_back(row);
        y += kRowHeight;
    }
    // The scroll bar gets the whole count and the count that fitted, so its range follows a list
    // that grew or shrank.
    const int total = static_cast<int>(all.size());
    const int shown = static_cast<int>(rows_.size());
    scrollBar_->SetLines(static_cast<float>(total), static_cast<float>(shown));
}

void GUI_Inbox::DeleteMessage(int messageId)
{
    Report(messages_.DeleteMessage(messageId), "INBOX_DELETED");
    FillMessages();
}

void GUI_Inbox::BlockSender(int messageId)
{
    Report(messages_.BlockSender(messageId), "INBOX_BLOCKED");
    FillMessages();
}

// Words the result of a removal. A removal that tests false leaves the earlier status standing.
// The sender's name comes from the result itself, so it doesn't have to be looked up in the list
// after the message is removed.
void GUI_Inbox::Report(const SIM_OnlineMessageManager::Removal& removal, const char* doneKey)
{
    if (!removal)
        return;
    if (removal.serverReached)
    {
        GetSoundManager().PlayGuiSound(kGuiSoundAccepted);
        statusText = GetString(doneKey);
        ReplaceTextToken("<NAME>", SIM_Server::CleanText(removal.sender), statusText);
        statusColour = kAnswerTakenColour;
        return;
    }
    GetSoundManager().PlayGuiSound(kGuiSoundError);
    statusText = GetString("INBOX_NOSERVER");
    statusColour = kAnswerRefusedColour;
}

void GUI_Inbox::Draw()
{
    if (!visible)
        return;
    // Done before anything is drawn, so this frame already shows the rows for the new scroll
    // position.
    if (scrollBar_->changed)
    {
        scrollBar_->changed = false;
        FillMessages();
    }
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    D3DEngine& engine = GetD3DEngine();
    for (size_t i = 0; i < headerRects_.size(); ++i)
    {
        const GUIRect& header = headerRects_[i];
        engine.DrawFilledRect(0x40FFFFFFu, ToRect(header));
        engine.DrawRect(0x80FFFFFFu, ToRect(header));
        text.DrawText(LibTextRenderer::AlignCentre, headers_[i], static_cast<float>(header.left),
                      static_cast<float>(header.top - 2), 0xFFFFFFFFu,
                      static_cast<float>(header.right - header.left));
    }
    DrawChildWindows();
    // No rows alone isn't enough: a first line past the end also leaves none, though messages
    // exist.
    if (rows_.empty() && messages_.AllMessages().empty())
    {
        // An empty list says so, in the middle of where the rows would stand.
        const float top = static_cast<float>(headerRects_[0].bottom + clientRect.bottom) / 2.0f;
        text.DrawText(LibTextRenderer::AlignCentre, GetString("INBOX_EMPTY"),
                      static_cast<float>(clientRect.left), top - 8.0f, 0xC0FFFFFFu,
                      static_cast<float>(clientRect.right - clientRect.left));
    }
    if (!statusText.empty())
    {
        // What the last Delete or Block came to, beside the button at the foot.
        const float left = static_cast<float>(rect.left + 20);
        // The text starts 20 in from the left and stops 20 short of the button. With the dialog
        // 900 wide and the button 150 from its right edge, that is 750 - 40 = 710.
        const float width = static_cast<float>(challengesButton_->rect.left - rect.left - 40);
        const std::vector<std::string> lines = text.FitToLines(width, statusText, 2);
        float y = StatusTop(static_cast<int>(lines.size()));
        for (const std::string& line : lines)
        {
            text.DrawText(LibTextRenderer::AlignLeft, line, left, y, statusColour, width);
            y += StatusLineStep();
        }
    }
    text.Flush();
}

// Height of one status line in the font set at the time of the call: its size plus its line
// spacing, or the size alone when no font is set.
float GUI_Inbox::StatusLineStep()
{
    const LibTextRenderer& text = GetTextRenderer();
    const LibFont* font = text.CurrentFont();
    return text.CurrentSize() + static_cast<float>(font != nullptr ? font->LineSpacing() : 0);
}

float GUI_Inbox::StatusTop(int lineCount) const
{
    // One line stands beside the button; two share the band between the list's frame and
    // the dialog's lower edge, clear of both.
    const float step = StatusLineStep();
    // Extra lines move the start up by half a step each, so the block stays centred on the same
    // level. With a step of 18, one line starts 32 above the lower edge and two start 41 above it.
    const float level =
        static_cast<float>(rect.bottom - 32) - static_cast<float>(lineCount - 1) * step / 2.0f;
    const float highest = static_cast<float>(clientRect.bottom + kStatusMargin);
    const float lowest =
        static_cast<float>(rect.bottom - kStatusMargin) - static_cast<float>(lineCount) * step;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // doesn't allow. When the lines are too tall for the band, the start stays just under the
    // list's frame. The floor puts the text on a whole pixel.
    return std::floor(std::clamp(level, highest, std::max(highest, lowest)));
}

GUI_Inbox* OpenInbox()
{
    CloseInbox();
    return GetWindowManager().Open<GUI_Inbox>(GetOnlineMessageManager());
}

// Does nothing when no inbox is open or the window manager doesn't exist, so it can be called at
// any time.
void CloseInbox()
{
    GUI_WindowManager* windows = GUI_WindowManager::Instance();
    if (GUI_Inbox::Live() && windows)
        windows->DeleteWindow(GUI_Inbox::Live());
}
