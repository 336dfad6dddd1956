#pragma once
#include <array>
#include <atomic>
#include <istream>
#include <string>
#include <thread>
#include <vector>

#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"
#include "online/SIM_ChallengeHistoryEntry.h"

class GUI_ChallengeHistoryEntry;
class GUI_ColumnSortButton;
class GUI_ScrollingWindow;
class SIM_Server;

// The history panel of the challenge details: who fought the challenge, when and how it
// went. It is downloaded once, on a worker behind the wait box, when the details open; then
// it sorts by its three headers and scrolls locally. The worker fills a list of its own;
// the panel takes it only after joining the worker.
class GUI_ChallengeDetailsHistory : public GUI_WindowBase,
                                    public GUI_OneOpen<GUI_ChallengeDetailsHistory>
{
public:
    using Entry = SIM_ChallengeHistoryEntry;
    enum Column
    {
        Date = 0,
        Name = 1,
        Outcome = 2
    };
    static constexpr std::size_t kMaxLine = 2048;
    static constexpr int kRowPitch = 30;

    GUI_ChallengeDetailsHistory();
    ~GUI_ChallengeDetailsHistory() override;

    void Draw() override;
    void OnWheelUp() override;
    void OnWheelDown() override;

    // Headers and scroll bar for the rectangle set before, then the download. False (with
    // a message, and no wait box left up) when the worker could not start.
    bool Start(const std::string& challengeId, SIM_Server& server);
    // The header's click: the current column again reverses, and the list shows its first
    // line.
    void SortByColumn(int column);
    // Rows for the entries from the scroll bar's first line, then empty rows to the bottom:
    // the history dialog's rows, so both read alike.
    void FillRows();
    bool WorkerRunning() const { return worker_.joinable(); }
    bool DownloadDone() const { return done_.load(std::memory_order_acquire); }
    // Joins the finished worker and shows what it read (Draw calls it once it is done).
    void FinishDownload();

    // The "##,date,name,outcome" lines of a history answer; other lines, lines longer than
    // kMaxLine and lines with fewer fields are dropped.
    static std::vector<Entry> ParseHistory(std::istream& in);
    // Stable, byte-wise ascending by the column's text (dates too are compared as text).
    static void SortEntries(std::vector<Entry>& list, int column);

    std::string challengeId;
    std::vector<Entry> entries;
    // The entry rows first, then the empty ones that fill the panel; each a child window.
    std::vector<GUI_ChallengeHistoryEntry*> rows;
    int entryRows = 0;
    GUI_ScrollingWindow* scroll = nullptr;
    std::array<GUI_ColumnSortButton*, 3> headers{};
    int sortColumn = Date;
    bool reverse = false;

private:
    std::thread worker_;
    std::atomic<bool> done_{false};
    std::vector<Entry> downloaded_;
};
