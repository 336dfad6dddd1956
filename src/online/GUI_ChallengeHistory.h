#pragma once
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"
#include "online/SIM_ChallengeHistoryEntry.h"

class GUI_ChallengeHistoryEntry;
class GUI_ColumnSortButton;
class GUI_ScrollingWindow;

// Who fought one online challenge, when and how it went. The history is downloaded on a
// worker behind the wait box; the worker only fills the entry list and raises the done flag,
// and Draw ends the worker before it reads the list. One request at a time: while the box
// is up nothing else is clicked.
class GUI_ChallengeHistory : public GUI_Dialog, public GUI_OneOpen<GUI_ChallengeHistory>
{
public:
    enum Column
    {
        Date = 0,
        Name = 1,
        Outcome = 2
    };
    static constexpr int kWidth = 450;
    static constexpr int kHeight = 510;
    static constexpr int kRowStep = 30;

    explicit GUI_ChallengeHistory(std::string challengeId);
    ~GUI_ChallengeHistory() override;

    void Draw() override;
    void OnWheelUp() override;
    void OnWheelDown() override;

    // Starts the worker once per dialog. False when it could not start: the wait box goes
    // at once and the player is told.
    bool StartDownload();
    void SortByColumn(int column);
    void FillRows();
    // What a finished worker asks for: the worker ended, the rows built, the box gone.
    void FinishDownload();
    bool WorkerRunning() const { return worker_.joinable(); }
    bool DownloadDone() const { return done_.load(std::memory_order_acquire); }

    // The "##,date,name,outcome" lines of a history file, in file order.
    static std::vector<SIM_ChallengeHistoryEntry> ParseHistory(const std::string& fileText);
    // Stable byte-wise ascending sort by the column's text, reversed when asked.
    static void SortEntries(std::vector<SIM_ChallengeHistoryEntry>& entries, int column,
                            bool reverse);

    std::string challengeId;
    std::vector<SIM_ChallengeHistoryEntry> entries;
    std::vector<GUI_ChallengeHistoryEntry*> rows;
    GUI_ScrollingWindow* scroll = nullptr;
    std::array<GUI_ColumnSortButton*, 3> headers{};
    int sortColumn = Date;
    bool reverse = false;
    // Rows with an entry in the last fill.
    int shownCount = 0;

private:
    // On the worker: requests the history and reads the file into the entries.
    void LoadChallengeHistory();

    std::thread worker_;
    std::atomic<bool> done_{false};
};

// Deletes the open history dialog and opens one for the challenge.
GUI_ChallengeHistory* OpenChallengeHistory(const std::string& challengeId);
