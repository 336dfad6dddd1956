/*
 * Shows the challenge database's records as a sorted, filtered table and runs the download that
 * refreshes them. Data goes from the database into records, a vector of pointers to its entries;
 * it is sorted there, and FillRows turns the part in view into row windows. Sorting, filtering and
 * scrolling reuse these pointers, while Rebuild(false) takes them afresh. A download works on a
 * second thread, which ends by raising downloadDone_; the next Draw then joins it and rebuilds the
 * table. The rectangle must be set before SetupColumns, which derives the header and scroll bar
 * positions from it.
 */
#include "online/GUI_ChallengeListClientWindow.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_PleaseWait.h"
#include "gui/GUI_Rating.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_Tooltip.h"
#include "online/ChallengeNames.h"
#include "online/GUI_ChallengeStrip.h"
#include "online/GUI_ColumnSortButton.h"
#include "online/SIM_ChallengeDatabase.h"
#include "online/SIM_ChallengeRecord.h"
#include "online/SIM_Server.h"

namespace
{
struct HeaderText
{
    const char* caption;
    const char* tooltip;
};

// Caption and tooltip keys by column id.
constexpr std::array<HeaderText, GUI_ChallengeListClientWindow::kColumnCount> kHeaders = {{
    {"CHALLENGE_LIST_ID", nullptr},
    {"CHALLENGE_LIST_SENDER", nullptr},
    {"CHALLENGE_LIST_TAUNT", nullptr},
    {"CHALLENGE_LIST_BEATEN", "CHALLENGE_LIST_BEATEN_TOOLTIP"},
    {"CHALLENGE_LIST_ATTEMPTS", "CHALLENGE_LIST_ATTEMPTS_TOOLTIP"},
    {"CHALLENGE_LIST_MAP", nullptr},
    {"CHALLENGE_LIST_DIFFICULTY", nullptr},
    {"CHALLENGE_LIST_RACE", nullptr},
    {"CHALLENGE_LIST_DATE", nullptr},
}};

// Orders two records by a key that stands in the record itself. Map and Race reach the default,
// which calls the two equal, because SortByColumn sorts those by looked-up names and returns
// before it would come here.
bool KeyLess(const SIM_ChallengeRecord& a, const SIM_ChallengeRecord& b, int column)
{
    using C = GUI_ChallengeListClientWindow;
    switch (column)
    {
    case C::Id:
        return a.id < b.id;
    case C::Sender:
        return a.sender < b.sender;
    case C::Taunt:
        return a.taunt < b.taunt;
    case C::Beaten:
        return a.victories < b.victories;
    case C::Attempts:
        return a.acceptances < b.acceptances;
    case C::Difficulty:
        return a.difficultyRating < b.difficultyRating;
    case C::Date:
        // The year decides first, then the month, then the day: year 10, month 1, day 2 comes
        // after year 9, month 12, day 31.
        return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
    default:
        return false;
    }
}
} // namespace

GUI_ChallengeListClientWindow::GUI_ChallengeListClientWindow(bool ownsRecords)
    : ownsRecords_(ownsRecords)
{
}

GUI_ChallengeListClientWindow::~GUI_ChallengeListClientWindow()
{
    // A screen left while its download runs waits for it; the worker touches only the
    // database, which must not be cleared under it.
    if (worker_.joinable())
    {
        worker_.join();
        HidePleaseWait();
    }
    // Rows hold references to the database's records, so they go before the database is cleared.
    DeleteWindowRows(rows);
    if (ownsRecords_)
        GetChallengeDatabase().Clear();
}

// One matching filter is enough to list a record, and with all four off nothing is listed. The
// recipient is compared with the user name without regard to case, the sender exactly.
bool GUI_ChallengeListClientWindow::IsListed(SIM_ChallengeRecord& record,
                                             const std::array<bool, kFilterCount>& on,
                                             const std::string& userName, const SIM_Server& server)
{
    if (on[All] && record.recipient == "all")
        return true;
    if (on[Personal] && ToLowerCase(record.recipient) == ToLowerCase(userName))
        return true;
    if (on[Posted] && record.sender == userName)
        return true;
    // The local file is asked about last, so a record already listed by another filter never gets
    // this far, and with Local off the path is not even built.
    return on[Local] && record.HasLocalFile(server.GetChallengeFilePath(record.id));
}

void GUI_ChallengeListClientWindow::SortByColumn(std::vector<SIM_ChallengeRecord*>& list,
                                                 int column)
{
    if (column == Map || column == Race)
    {
        // Names sort as the rows show them; each is looked up once, not at every comparison.
        std::vector<std::pair<std::string, SIM_ChallengeRecord*>> named;
        named.reserve(list.size());
        for (SIM_ChallengeRecord* record : list)
        {
            named.emplace_back(column == Map ? ChallengeNames::ScenarioName(record->map)
                                             : ChallengeNames::RaceName(record->race),
                               record);
        }
        // Stable, like the sort below: records with equal names keep the order they had. Sorting
        // by date and then by race therefore leaves the challenges of one race in date order.
        std::stable_sort(named.begin(), named.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < named.size(); ++i)
        {
            list[i] = named[i].second;
        }
        return;
    }
    std::stable_sort(list.begin(), list.end(),
                     [column](const SIM_ChallengeRecord* a, const SIM_ChallengeRecord* b)
                     { return KeyLess(*a, *b, column); });
}

// The scroll bar is made before the first fill, because FillRows reads its first line and tells it
// the totals.
void GUI_ChallengeListClientWindow::SetupColumns()
{
    const int L = rect.left;
    const int T = rect.top;
    const int R = rect.right;
    const int B = rect.bottom;
    headerStrip = {L + 5, T + 5, R - 5, T + 25};
    downloadDone_.store(false, std::memory_order_release);
    scroll = MakeChildWindow<GUI_ScrollingWindow>();
    scroll->SetRect(static_cast<float>(R - 25), static_cast<float>(T + 30),
                    static_cast<float>(R - 5), static_cast<float>(B - 5));
    Rebuild(false);
    int x = L + 3;
    for (int position = 0; position < kColumnCount; ++position)
    {
        // Two indexes are in play: widths go by screen position, while captions and the headers
        // array go by column id. Position 3 shows Map, whose id is 5, so it takes kWidths[3] but
        // kHeaders[5]. With a one-pixel margin at each side, the first header runs from L + 4 to L
        // + 42 and the second starts at L + 44.
        const int column = kColumnAt[static_cast<std::size_t>(position)];
        const int w = kWidths[static_cast<std::size_t>(position)];
        const HeaderText& text = kHeaders[static_cast<std::size_t>(column)];
        GUI_ColumnSortButton* header =
            MakeButton<GUI_ColumnSortButton>(nullptr, text.caption, column);
        header->SetRect(static_cast<float>(x + 1), static_cast<float>(T + 3),
                        static_cast<float>(x + w - 1), static_cast<float>(T + 23));
        if (text.tooltip != nullptr)
            header->SetTooltip(GetString(text.tooltip), GUI_Tooltip::kButtonDelay);
        headers[static_cast<std::size_t>(column)] = header;
        x += w;
    }
    // With no column marked, SetSortColumn sees Date as a new choice and does not flip the
    // direction, so the table starts with the oldest date first.
    sortColumn = kNoColumn;
    reverse = false;
    SetSortColumn(Date);
}

// With download true the table stays as it is for now; FinishDownload comes back with false once
// the worker is done.
void GUI_ChallengeListClientWindow::Rebuild(bool download)
{
    if (download)
    {
        StartListDownload();
        return;
    }
    records.clear();
    // The old rows refer to records, so they are removed before the database may load its list.
    DeleteWindowRows(rows);
    SIM_ChallengeDatabase& database = GetChallengeDatabase();
    if (!database.IsLoaded())
        database.LoadLocalList();
    for (SIM_ChallengeRecord& record : database.Records())
        records.push_back(&record);
    // The rows stand in the order the marked header says, whatever order the list file has.
    if (sortColumn >= 0 && sortColumn < kColumnCount)
    {
        SortByColumn(records, sortColumn);
        if (reverse)
            std::reverse(records.begin(), records.end());
    }
    FillRows();
}

void GUI_ChallengeListClientWindow::MarkHeader(int column)
{
    for (GUI_ColumnSortButton* header : headers)
    {
        if (header != nullptr)
            header->marked = false;
    }
    if (column >= 0 && column < kColumnCount && headers[static_cast<std::size_t>(column)])
        headers[static_cast<std::size_t>(column)]->marked = true;
}

// Choosing the marked column again turns the order round. A different column keeps the current
// direction: after a download, which leaves the newest first, a click on the sender sorts from the
// last name to the first.
void GUI_ChallengeListClientWindow::SetSortColumn(int column)
{
    if (column < 0 || column >= kColumnCount)
        return;
    if (column == sortColumn)
        reverse = !reverse;
    sortColumn = column;
    MarkHeader(column);
    SortByColumn(records, column);
    if (reverse)
        std::reverse(records.begin(), records.end());
    FillRows();
}

// Makes windows just for the rows in view, but walks the whole list, since the scroll bar needs
// the full count. With rect.top 0 and rect.bottom 400 the rows start at 27 and step by 52; the
// seventh stands at 339, below the limit of 348, and an eighth at 391 would not. If firstLine is
// 2, these seven show the listed records 2 to 8, counted from zero.
void GUI_ChallengeListClientWindow::FillRows()
{
    DeleteWindowRows(rows);
    int y = headerStrip.bottom + 2;
    const SIM_Server& server = GetServer();
    const std::string userName = server.ReadUserName();
    int listed = 0;
    const int first = scroll != nullptr ? scroll->firstLine : 0;
    for (SIM_ChallengeRecord* record : records)
    {
        if (!IsListed(*record, filters, userName, server))
            continue;
        // The parent id narrows what the filters let through; an empty one narrows nothing.
        if (!parentFilter.empty() && record->parentId != parentFilter)
            continue;
        const int index = listed++;
        if (index >= first && y < rect.bottom - kRowHeight)
        {
            GUI_ChallengeStrip* row = MakeChildWindow<GUI_ChallengeStrip>(*record);
            row->SetRect(static_cast<float>(rect.left + 5), static_cast<float>(y),
                         static_cast<float>(rect.right - 42), static_cast<float>(y + 48));
            rows.push_back(row);
            y += kRowHeight;
        }
    }
    listedCount = listed;
    if (scroll != nullptr)
        scroll->SetLines(static_cast<float>(listed), static_cast<float>(rows.size()));
}

void GUI_ChallengeListClientWindow::StartListDownload()
{
    // A thread stays joinable until it is joined, even after its work has ended, so a second
    // request is ignored until FinishDownload has run.
    if (worker_.joinable())
        return;
    // Lowered before the thread starts: done afterwards, it could wipe out the signal of a quick
    // worker, and the wait box would stay up.
    downloadDone_.store(false, std::memory_order_release);
    GetChallengeDatabase().ClearCountsChanged();
    ShowPleaseWait();
    try
    {
        worker_ = std::thread(
            [this]
            {
                GetChallengeDatabase().Refresh();
                // Stored last and with release order, so that when Draw's acquire load sees true,
                // it also sees what Refresh wrote.
                downloadDone_.store(true, std::memory_order_release);
            });
    }
    catch (const std::system_error&)
    {
        VLT_WARNING("Thread creation b0rked");
        // No worker will end the wait, so the box goes at once and the list stays.
        HidePleaseWait();
        ShowMessage(GetString("CHALLENGES_REFRESH_FAILED"), "CHALLENGELIST_TITLE");
    }
}

void GUI_ChallengeListClientWindow::FinishDownload()
{
    // The worker has nothing left to do after its flag, so this wait is short. Without the join
    // StartListDownload would refuse the next request.
    if (worker_.joinable())
        worker_.join();
    if (scroll != nullptr)
        scroll->firstLine = 0;
    // The merged list, newest first.
    sortColumn = Date;
    // Set directly, because SetSortColumn would flip the direction if Date were marked already.
    // Rebuild then sorts by these two values.
    reverse = true;
    MarkHeader(Date);
    Rebuild(false);
    downloadDone_.store(false, std::memory_order_release);
    HidePleaseWait();
}

void GUI_ChallengeListClientWindow::Draw()
{
    // Checked before anything is drawn, so rows are replaced on the drawing thread and not on the
    // worker.
    if (downloadDone_.load(std::memory_order_acquire))
        FinishDownload();
    if (scroll != nullptr && scroll->changed)
    {
        FillRows();
        scroll->changed = false;
    }
    DrawBox(7, 8, 0.2f, true, headerStrip.left, headerStrip.top, headerStrip.right,
            headerStrip.bottom);
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    DrawButtons();
    DrawChildWindows();
    // The rows mark their stars as queued, so these are drawn here, after the child windows.
    DrawQueuedRatings();
    text.Flush();
}
