#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"
#include "online/SIM_OnlineMessageManager.h"

class GUI_ButtonText;
class GUI_OnlineMessage;
class GUI_ScrollingWindow;

// The inbox of the messages screen: a column header for date, sender and message, a row per
// message with delete and block buttons, a scroll bar, and a button to the challenge list.
// Opening it fetches what is new. An empty inbox says so, and a line at its foot says what the
// last Delete or Block came to.
class GUI_Inbox : public GUI_Dialog, public GUI_OneOpen<GUI_Inbox>
{
public:
    static constexpr int kRowHeight = 60;

    explicit GUI_Inbox(SIM_OnlineMessageManager& messages);

    void Draw() override;
    // Fetches what is new, then rebuilds the rows.
    void Refresh();
    // Rebuilds the rows from the scroll bar's first line.
    void FillMessages();

    // The row buttons' actions; the rows are rebuilt after each.
    void DeleteMessage(int messageId);
    void BlockSender(int messageId);

    // What the last Delete or Block came to; empty before one. At most two lines, drawn
    // between the list's frame and the dialog's lower edge.
    std::string statusText;
    std::uint32_t statusColour = 0;

    const std::vector<GUI_OnlineMessage*>& Rows() const { return rows_; }
    GUI_ScrollingWindow& ScrollBar() { return *scrollBar_; }
    GUI_ButtonText& ChallengesButton() { return *challengesButton_; }
    const std::array<GUIRect, 3>& HeaderRects() const { return headerRects_; }

private:
    // The status keeps this far from the list's frame and from the dialog's lower edge.
    static constexpr int kStatusMargin = 4;
    // Where the status's first line is drawn, for that many lines, in the current font.
    float StatusTop(int lineCount) const;
    static float StatusLineStep();
    void Report(const SIM_OnlineMessageManager::Removal& removal, const char* doneKey);

    SIM_OnlineMessageManager& messages_;
    GUI_ScrollingWindow* scrollBar_ = nullptr;
    std::vector<GUI_OnlineMessage*> rows_;
    std::array<std::string, 3> headers_;
    std::array<GUIRect, 3> headerRects_{};
    GUI_ButtonText* challengesButton_ = nullptr;
};

// Replaces the inbox by a new one on the game's messages.
GUI_Inbox* OpenInbox();
void CloseInbox();
