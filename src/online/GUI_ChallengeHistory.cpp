/*
 * Runs a dialog that lists the fights recorded for one challenge. OpenChallengeHistory creates it
 * and calls StartDownload, whose worker writes straight into entries and then raises done_; a
 * later Draw calls FinishDownload to join the worker and build the rows. SortByColumn reorders
 * entries, and FillRows turns the stretch from the scroll bar's first line into child windows,
 * padded with empty rows. The scroll bar is created in the constructor, and the other methods use
 * it without a null test.
 */
#include "online/GUI_ChallengeHistory.h"

#include <algorithm>
#include <system_error>

#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/GTokenizer.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_PleaseWait.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_SoundManager.h"
#include "online/DownloadedList.h"
#include "online/GUI_ChallengeHistoryEntry.h"
#include "online/GUI_ColumnSortButton.h"
#include "online/SIM_Server.h"

namespace
{
constexpr std::size_t kMaxEntries = 10000;

void OnHistoryHeader(intptr_t column)
{
    if (GUI_ChallengeHistory::Live() != nullptr)
        GUI_ChallengeHistory::Live()->SortByColumn(static_cast<int>(column));
}

const std::string& KeyOf(const SIM_ChallengeHistoryEntry& entry, int column)
{
    switch (column)
    {
    case GUI_ChallengeHistory::Name:
        return entry.name;
    case GUI_ChallengeHistory::Outcome:
        return entry.outcome;
    // Date and values outside the enum end here, so an unknown column sorts by date.
    default:
        return entry.date;
    }
}
} // namespace

std::vector<SIM_ChallengeHistoryEntry>
GUI_ChallengeHistory::ParseHistory(const std::string& fileText)
{
    std::vector<SIM_ChallengeHistoryEntry> out;
    ForEachListRecord(fileText, kMaxEntries,
                      [&out](GTokenizer& fields)
                      {
                          SIM_ChallengeHistoryEntry entry;
                          // The fields are taken from the tokenizer one after another, so these
                          // three reads must stay in the order date, name, outcome.
                          entry.date = SIM_Server::CleanText(fields.NextString());
                          entry.name = SIM_Server::CleanText(fields.NextString());
                          entry.outcome = SIM_Server::CleanText(fields.NextString());
                          out.push_back(std::move(entry));
                      });
    return out;
}

void GUI_ChallengeHistory::SortEntries(std::vector<SIM_ChallengeHistoryEntry>& list, int column,
                                       bool reversed)
{
    // The sort is ascending in both cases and a reversal follows, which also turns equal keys
    // round: b, a1, a2, where a1 and a2 share a key, becomes a1, a2, b and then b, a2, a1.
    std::stable_sort(
        list.begin(), list.end(),
        [column](const SIM_ChallengeHistoryEntry& a, const SIM_ChallengeHistoryEntry& b)
        { return KeyOf(a, column) < KeyOf(b, column); });
    if (reversed)
        std::reverse(list.begin(), list.end());
}

GUI_ChallengeHistory::GUI_ChallengeHistory(std::string id)
    : GUI_Dialog(true), challengeId(std::move(id))
{
    // The positions below are taken from clientRect, so the size, the centring and
    // UpdateClientRect come first.
    SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
    CentreOnScreen();
    UpdateClientRect();
    // Draw calls DrawButtons itself after painting the client panel, so the headers end up on top
    // of it.
    drawButtons = false;
    const float l = static_cast<float>(clientRect.left);
    const float t = static_cast<float>(clientRect.top);
    const float r = static_cast<float>(clientRect.right);
    const float b = static_cast<float>(clientRect.bottom);
    scroll = MakeChildWindow<GUI_ScrollingWindow>();
    scroll->SetRect(r - 17.0f, t + 4.0f, r - 2.0f, b - 8.0f);
    const std::array<const char*, 3> keys = {"CHALLENGE_HISTORY_DATE", "CHALLENGE_HISTORY_NAME",
                                             "CHALLENGE_HISTORY_OUTCOME"};
    // These spans repeat the cells of GUI_ChallengeHistoryEntry. A row starts at l + 4 and its
    // cells begin 0, 95 and 255 pixels further on, giving l + 4, l + 99 and l + 259. Change both
    // places together.
    const std::array<std::array<float, 2>, 3> spans = {
        {{l + 4.0f, l + 98.0f}, {l + 99.0f, l + 258.0f}, {l + 259.0f, r - 20.0f}}};
    for (std::size_t i = 0; i < headers.size(); ++i)
    {
        headers[i] =
            MakeButton<GUI_ColumnSortButton>(OnHistoryHeader, keys[i], static_cast<intptr_t>(i));
        headers[i]->SetRect(spans[i][0], t + 2.0f, spans[i][1], t + 22.0f);
    }
    SetTitle("CHALLENGE_HISTORY_TITLE");
    // There are no entries yet, so this lays out empty rows; it reads the scroll bar, which must
    // exist by now.
    FillRows();
}

GUI_ChallengeHistory::~GUI_ChallengeHistory()
{
    // A dialog closed while its worker runs waits for it: the worker writes our entries.
    if (worker_.joinable())
    {
        // The wait box comes down here because FinishDownload, which normally hides it, has not
        // run for this worker.
        worker_.join();
        HidePleaseWait();
    }
    Forget();
}

bool GUI_ChallengeHistory::StartDownload()
{
    // A worker not yet joined is either downloading or waiting for Draw to finish it, so the call
    // counts as started and no second thread is made.
    if (worker_.joinable())
        return true;
    // This has to precede the thread's start, or it could overwrite the flag the worker raises.
    done_.store(false, std::memory_order_release);
    ShowPleaseWait();
    try
    {
        worker_ = std::thread(
            [this]
            {
                LoadChallengeHistory();
                done_.store(true, std::memory_order_release);
            });
    }
    catch (const std::system_error&)
    {
        VLT_WARNING("Thread creation b0rked");
        // No worker will end the wait, so the box goes now.
        HidePleaseWait();
        ShowMessage(GetString("CHALLENGE_HISTORY_FAILED"), "CHALLENGE_HISTORY_TITLE");
        return false;
    }
    return true;
}

void GUI_ChallengeHistory::LoadChallengeHistory()
{
    // Cleared first, so the early returns below leave an empty list. They are ordinary returns,
    // after which the worker still raises done_ and the wait ends.
    entries.clear();
    SIM_Server& server = GetServer();
    if (!SIM_Server::IsValidId(challengeId))
    {
        VLT_WARNING("Failed to open challenge history file");
        return;
    }
    server.GetChallengeHistory(challengeId);
    const std::optional<std::string> text = ReadDownloadedList(server.GetChallengeHistoryPath());
    if (!text)
    {
        VLT_WARNING("Failed to open challenge history file");
        return;
    }
    entries = ParseHistory(*text);
}

void GUI_ChallengeHistory::FinishDownload()
{
    // After the join the worker no longer touches entries, so the rows can be built from them.
    if (worker_.joinable())
        worker_.join();
    FillRows();
    HidePleaseWait();
    done_.store(false, std::memory_order_release);
}

void GUI_ChallengeHistory::SortByColumn(int column)
{
    // The direction carries over when the column changes. The column starts as Date, so a first
    // click on that header already sorts descending.
    if (column == sortColumn)
        reverse = !reverse;
    sortColumn = column;
    SortEntries(entries, column, reverse);
    for (std::size_t i = 0; i < headers.size(); ++i)
        headers[i]->marked = static_cast<int>(i) == column;
    // Set before FillRows, which reads it to choose the first entry shown.
    scroll->firstLine = 0;
    FillRows();
}

void GUI_ChallengeHistory::FillRows()
{
    // The old rows were built from the previous order and first line, so they are deleted rather
    // than updated.
    DeleteWindowRows(rows);
    const int l = clientRect.left;
    const int r = clientRect.right;
    const int b = clientRect.bottom;
    int y = clientRect.top + 24;
    int shown = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        // With a client area 480 pixels high y runs from 24 to 444, the last step under 450, so
        // fifteen rows fit; a first line of 5 then shows entries 5 to 19.
        if (static_cast<int>(i) < scroll->firstLine || y >= b - 30)
            continue;
        GUI_ChallengeHistoryEntry* row = MakeChildWindow<GUI_ChallengeHistoryEntry>(&entries[i]);
        row->SetRect(static_cast<float>(l + 4), static_cast<float>(y), static_cast<float>(r - 20),
                     static_cast<float>(y + 28));
        rows.push_back(row);
        y += kRowStep;
        ++shown;
    }
    // Carries on from the y where the entries stopped, with the same bound, so a short or empty
    // list still fills the grid.
    while (y < b - 30)
    {
        GUI_ChallengeHistoryEntry* row = MakeChildWindow<GUI_ChallengeHistoryEntry>(nullptr);
        row->SetRect(static_cast<float>(l + 4), static_cast<float>(y), static_cast<float>(r - 20),
                     static_cast<float>(y + 28));
        rows.push_back(row);
        y += kRowStep;
    }
    shownCount = shown;
    scroll->SetLines(static_cast<float>(entries.size()), static_cast<float>(shown));
}

void GUI_ChallengeHistory::OnWheelUp()
{
    scroll->ScrollUp();
}

void GUI_ChallengeHistory::OnWheelDown()
{
    scroll->ScrollDown();
}

void GUI_ChallengeHistory::Draw()
{
    // The acquire load pairs with the worker's release store, and FinishDownload lowers the flag
    // so this runs once per download.
    if (done_.load(std::memory_order_acquire))
        FinishDownload();
    if (scroll->changed)
    {
        FillRows();
        scroll->changed = false;
    }
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    DrawButtons();
    DrawChildWindows();
    text.Flush();
}

GUI_ChallengeHistory* OpenChallengeHistory(const std::string& challengeId)
{
    GUI_ChallengeHistory* dialog = GUI_ChallengeHistory::Reopen(challengeId);
    // The result is not needed: StartDownload reports a failure itself, and the dialog stays open
    // with empty rows.
    dialog->StartDownload();
    return dialog;
}
