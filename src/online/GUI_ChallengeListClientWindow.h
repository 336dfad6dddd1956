#pragma once
#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "gui/GUI_WindowBase.h"

class GUI_ChallengeStrip;
class GUI_ColumnSortButton;
class GUI_ScrollingWindow;
class SIM_ChallengeRecord;
class SIM_Server;

// The table of online challenges: nine sorting headers, one row per listed challenge and a
// scroll bar. It lists the records of the challenge database; REFRESH downloads the list on a
// worker behind the wait box. The list screen's own table is the one owner of the records:
// only it clears the database when it goes, so a second table (a details dialog's
// retaliations) never frees records another table's rows still use.
class GUI_ChallengeListClientWindow : public GUI_WindowBase
{
public:
    // Column ids (the user words of the headers) and their sort keys.
    enum Column
    {
        Id = 0,
        Sender = 1,
        Taunt = 2,
        Beaten = 3,
        Attempts = 4,
        Map = 5,
        Difficulty = 6,
        Race = 7,
        Date = 8,
        kColumnCount = 9,
        kNoColumn = 9
    };
    enum Filter
    {
        Local = 0,
        Personal = 1,
        Posted = 2,
        All = 3,
        kFilterCount = 4
    };
    static constexpr int kPositions = 10;
    // Widths by screen position; the tenth is the rows' button column. The taunt, which
    // wraps over three lines, lends the race and the two counts the room their names need.
    static constexpr std::array<int, kPositions> kWidths = {40, 100, 298, 100, 100,
                                                            74, 43,  43,  70,  101};
    // The column shown at each screen position.
    static constexpr std::array<int, kColumnCount> kColumnAt = {
        Id, Sender, Taunt, Map, Race, Date, Beaten, Attempts, Difficulty};
    static constexpr int kRowHeight = 52;

    explicit GUI_ChallengeListClientWindow(bool ownsRecords = false);
    ~GUI_ChallengeListClientWindow() override;

    void Draw() override;

    // Headers and scroll bar for the rectangle set before, then the rows sorted by date.
    void SetupColumns();
    // true: download the list (on the worker); false: take the database's records afresh.
    void Rebuild(bool download);
    void SetSortColumn(int column);
    void FillRows();
    void StartListDownload();
    void SetParentFilter(const std::string& id) { parentFilter = id; }
    bool WorkerRunning() const { return worker_.joinable(); }
    bool DownloadDone() const { return downloadDone_.load(std::memory_order_acquire); }
    // What a finished download asks for: the rebuilt list, newest first. Draw calls it once
    // the worker's done flag is up.
    void FinishDownload();

    // Whether the record is listed under these filters for that user name.
    static bool IsListed(SIM_ChallengeRecord& record, const std::array<bool, kFilterCount>& on,
                         const std::string& userName, const SIM_Server& server);
    // Stable ascending sort by the column's key (ids and texts byte-wise, dates by year,
    // month and day, counts and ratings as numbers).
    static void SortByColumn(std::vector<SIM_ChallengeRecord*>& records, int column);

    std::vector<GUI_ChallengeStrip*> rows;
    std::vector<SIM_ChallengeRecord*> records;
    GUI_ScrollingWindow* scroll = nullptr;
    std::array<bool, kFilterCount> filters{};
    GUIRect headerStrip;
    std::array<GUI_ColumnSortButton*, kColumnCount> headers{};
    bool reverse = false;
    int sortColumn = kNoColumn;
    std::string parentFilter;
    // Rows listed by the last fill (the scroll bar's total).
    int listedCount = 0;

private:
    void MarkHeader(int column);

    const bool ownsRecords_;
    std::thread worker_;
    std::atomic<bool> downloadDone_{false};
};
