/*
 * Shows a challenge's history as sortable, scrolling rows read from a file that a worker thread
 * downloads. Start builds the headers, scroll bar and empty rows, then launches the worker, which
 * parses into downloaded_ and raises done_ as its last step. Draw polls that flag, and
 * FinishDownload joins the worker, moves the list into entries and rebuilds the rows. Sorting and
 * scrolling work on entries and end in FillRows, because the rows are child windows made for one
 * order and one first line.
 */
#include "online/GUI_ChallengeDetailsHistory.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_PleaseWait.h"
#include "gui/GUI_ScrollingWindow.h"
#include "online/GUI_ChallengeHistoryEntry.h"
#include "online/GUI_ColumnSortButton.h"
#include "online/SIM_Server.h"

namespace
{
void OnHeader(intptr_t column)
{
    // The button passes just its column number, so the panel is found through Live(), which can be
    // null.
    if (GUI_ChallengeDetailsHistory::Live() != nullptr)
        GUI_ChallengeDetailsHistory::Live()->SortByColumn(static_cast<int>(column));
}

const std::string& DetailsKeyOf(const GUI_ChallengeDetailsHistory::Entry& entry, int column)
{
    switch (column)
    {
    case GUI_ChallengeDetailsHistory::Name:
        return entry.name;
    case GUI_ChallengeDetailsHistory::Outcome:
        return entry.outcome;
    default:
        return entry.date;
    }
}
} // namespace

GUI_ChallengeDetailsHistory::GUI_ChallengeDetailsHistory() {}

GUI_ChallengeDetailsHistory::~GUI_ChallengeDetailsHistory()
{
    // A panel closed with its download running waits for it: the worker writes into it.
    if (worker_.joinable())
    {
        // A worker still joinable means FinishDownload has not run, so the wait box is still up.
        // The join must come before the members go, as destroying a joinable std::thread ends the
        // program.
        worker_.join();
        HidePleaseWait();
    }
    Forget();
}

std::vector<GUI_ChallengeDetailsHistory::Entry>
GUI_ChallengeDetailsHistory::ParseHistory(std::istream& in)
{
    std::vector<Entry> list;
    std::string line;
    while (std::getline(in, line))
    {
        if (line.size() > kMaxLine || line.rfind("##", 0) != 0)
            continue;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields;
        std::size_t start = 0;
        while (true)
        {
            // Empty fields are kept: "##,d,,o" gives four fields, the third one empty. When no
            // comma is left, the huge length passed to substr is clamped to the end of the line.
            const std::size_t comma = line.find(',', start);
            fields.push_back(line.substr(start, comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        // Field 0 is the ## mark, so the three values need at least four fields; extra ones are
        // ignored.
        if (fields.size() < 4)
            continue;
        list.push_back(
            Entry{.name = SIM_Server::CleanText(fields[2], SIM_Server::kMaxUserNameLength),
                  .outcome = SIM_Server::CleanText(fields[3], 64),
                  .date = SIM_Server::CleanText(fields[1], 64)});
    }
    return list;
}

void GUI_ChallengeDetailsHistory::SortEntries(std::vector<Entry>& list, int column)
{
    // Entries with equal keys keep their present order, so sorting by name and then by date leaves
    // the names in order within a date.
    std::stable_sort(list.begin(), list.end(),
                     [column](const Entry& a, const Entry& b)
                     { return DetailsKeyOf(a, column) < DetailsKeyOf(b, column); });
}

// An earlier worker must have been joined before this is called, because assigning to a joinable
// std::thread ends the program.
bool GUI_ChallengeDetailsHistory::Start(const std::string& id, SIM_Server& server)
{
    challengeId = id;
    sortColumn = Date;
    reverse = false;
    const float L = static_cast<float>(rect.left);
    const float T = static_cast<float>(rect.top);
    const float R = static_cast<float>(rect.right);
    const float B = static_cast<float>(rect.bottom);
    scroll = MakeChildWindow<GUI_ScrollingWindow>();
    scroll->SetRect(R - 17, T + 4, R - 2, B - 8);
    struct Header
    {
        const char* key;
        float left;
        float right;
    };
    const std::array<Header, 3> places = {{{"CHALLENGE_HISTORY_DATE", L + 4, L + 98},
                                           {"CHALLENGE_HISTORY_NAME", L + 99, L + 258},
                                           {"CHALLENGE_HISTORY_OUTCOME", L + 259, R - 24}}};
    // The index becomes the button's argument and returns through OnHeader as the column, so the
    // order of places must match the Column enum.
    for (std::size_t i = 0; i < places.size(); ++i)
    {
        headers[i] =
            MakeButton<GUI_ColumnSortButton>(OnHeader, places[i].key, static_cast<intptr_t>(i));
        headers[i]->SetRect(places[i].left, T + 2, places[i].right, T + 22);
    }
    FillRows();
    // Lowered before the thread exists; a later store could wipe out the worker's signal.
    done_.store(false, std::memory_order_release);
    ShowPleaseWait();
    try
    {
        // The worker has its own copy of id but holds server by reference, so the server must
        // outlive it.
        worker_ = std::thread(
            [this, &server, id]
            {
                std::vector<Entry> read;
                server.GetChallengeHistory(id);
                std::ifstream in(server.GetChallengeHistoryPath());
                if (in)
                    read = ParseHistory(in);
                else
                    GetDebugLog().WriteLine("Failed to open challenge history file");
                // Stored before the flag is raised, so a thread that sees DownloadDone return true
                // also sees the list. A file that could not be opened gives an empty list and
                // still raises the flag, which lets Draw end the wait.
                downloaded_ = std::move(read);
                done_.store(true, std::memory_order_release);
            });
    }
    catch (const std::system_error&)
    {
        VLT_WARNING("Thread creation b0rked");
        // No worker will end the wait.
        HidePleaseWait();
        ShowMessage(GetString("CHALLENGE_DETAILS_WORKER_FAILED"), "CHALLENGE_DETAILS_TITLE");
        return false;
    }
    return true;
}

void GUI_ChallengeDetailsHistory::FinishDownload()
{
    if (worker_.joinable())
        worker_.join();
    entries = std::move(downloaded_);
    downloaded_.clear();
    if (scroll != nullptr)
        scroll->firstLine = 0;
    FillRows();
    HidePleaseWait();
    // Lowered again so that the next Draw does not finish the same download twice.
    done_.store(false, std::memory_order_release);
}

void GUI_ChallengeDetailsHistory::SortByColumn(int column)
{
    if (column < Date || column > Outcome)
        return;
    // Another column keeps the direction in force. Start sets Date ascending without sorting, so
    // the list stands in file order until a click, and a first click on Date gives descending
    // order.
    if (column == sortColumn)
        reverse = !reverse;
    sortColumn = column;
    SortEntries(entries, column);
    if (reverse)
        std::reverse(entries.begin(), entries.end());
    if (scroll != nullptr)
        scroll->firstLine = 0;
    FillRows();
}

void GUI_ChallengeDetailsHistory::FillRows()
{
    DeleteWindowRows(rows);
    const float L = static_cast<float>(rect.left);
    const float R = static_cast<float>(rect.right);
    const int B = rect.bottom;
    int y = rect.top + 24;
    const int first = scroll != nullptr ? scroll->firstLine : 0;
    const auto add = [&](const Entry* entry)
    {
        GUI_ChallengeHistoryEntry* row = MakeChildWindow<GUI_ChallengeHistoryEntry>(entry);
        row->SetRect(L + 4.0f, static_cast<float>(y), R - 20.0f, static_cast<float>(y + 28));
        rows.push_back(row);
        y += kRowPitch;
    };
    int created = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        // Rows start 24 pixels down, below the headers, and step by 30. In a panel 300 pixels high
        // y runs 24, 54 and so on to 264, the last value under 270, which makes nine rows.
        if (static_cast<int>(i) >= first && y < B - kRowPitch)
        {
            add(&entries[i]);
            ++created;
        }
    }
    while (y < B - kRowPitch)
        add(nullptr);
    entryRows = created;
    if (scroll != nullptr)
        scroll->SetLines(static_cast<float>(entries.size()), static_cast<float>(created));
}

void GUI_ChallengeDetailsHistory::OnWheelUp()
{
    if (IsMouseOver(*this) && scroll != nullptr)
        scroll->ScrollUp();
}

void GUI_ChallengeDetailsHistory::OnWheelDown()
{
    if (IsMouseOver(*this) && scroll != nullptr)
        scroll->ScrollDown();
}

void GUI_ChallengeDetailsHistory::Draw()
{
    if (DownloadDone())
        FinishDownload();
    // The rows were built for the old first line, so they are replaced before DrawChildWindows
    // paints them.
    if (scroll != nullptr && scroll->changed)
    {
        FillRows();
        scroll->changed = false;
    }
    DrawClientPanel(rect);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    DrawButtons();
    // The rows and the scroll bar.
    DrawChildWindows();
    text.Flush();
}
