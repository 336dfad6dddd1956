/*
 * Shows a scenario's survival scores in a scrolling dialog. The constructor has the server fetch
 * the list, parses the downloaded file into records and builds row windows for just the records
 * that fit from the scroll position on. Scrolling changes no row directly: the wheel moves the
 * scroll window, and the next Draw sees its changed flag and rebuilds the rows. The records stay
 * in memory, so scrolling neither downloads nor parses again.
 */
#include "online/GUI_HighScoreTable.h"

#include <charconv>

#include "data/SIM_Scenario.h"
#include "engine/ErrorFunctions.h"
#include "engine/GTokenizer.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ScrollingWindow.h"
#include "online/ChallengeNames.h"
#include "online/DownloadedList.h"
#include "online/GUI_HighScoreEntry.h"
#include "online/SIM_Server.h"

namespace
{
constexpr std::size_t kMaxScores = 10000;

std::int32_t ToScore(const std::string& text)
{
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // Leading spaces are skipped here because from_chars does not skip them. It stops at the first
    // character that is no digit, so "12x" gives 12, while text without a leading number or a
    // value beyond 32 bits leaves 0.
    while (first < last && *first == ' ')
        ++first;
    std::from_chars(first, last, value);
    return value;
}
} // namespace

std::vector<SIM_HighScoreRecord> GUI_HighScoreTable::ParseScores(const std::string& fileText)
{
    std::vector<SIM_HighScoreRecord> out;
    ForEachListRecord(fileText, kMaxScores,
                      [&out](GTokenizer& fields)
                      {
                          SIM_HighScoreRecord record;
                          // Each NextString takes the next field, so these three reads must stay
                          // in the file's order: name, score, detail.
                          record.name = SIM_Server::CleanText(fields.NextString());
                          record.score = ToScore(fields.NextString());
                          record.detail = SIM_Server::CleanText(fields.NextString());
                          out.push_back(std::move(record));
                      });
    return out;
}

GUI_HighScoreTable::GUI_HighScoreTable(const SIM_Scenario& shown)
    : GUI_Dialog(true), scenario(shown)
{
    SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
    CentreOnScreen();
    UpdateClientRect();
    scroll = MakeChildWindow<GUI_ScrollingWindow>();
    scroll->SetRect(
        static_cast<float>(clientRect.right - 20), static_cast<float>(clientRect.top + 5),
        static_cast<float>(clientRect.right - 2), static_cast<float>(clientRect.bottom - 5));
    // The scroll window must exist by now, as BuildRows reads its first line and reports the line
    // counts to it; the scores must be loaded before the rows are built from them.
    LoadScores();
    BuildRows();
    SetTitleText(GetString(scenario.guiname));
    AddToWindowManager();
    MakeModal();
}

void GUI_HighScoreTable::LoadScores()
{
    // Clearing first means that a failed request or an unreadable file leaves an empty table and
    // not old scores.
    ClearScores();
    SIM_Server& server = GetServer();
    if (!server.GetSurvivalScores(scenario.name))
        return;
    const std::optional<std::string> text = ReadDownloadedList(server.GetHighScoresPath());
    if (!text)
    {
        VLT_WARNING("Failed to open list of high scores");
        return;
    }
    scores = ParseScores(*text);
}

void GUI_HighScoreTable::BuildRows()
{
    DeleteWindowRows(rows);
    const std::string userName = GetServer().ReadUserName();
    const int l = clientRect.left;
    const int r = clientRect.right;
    const int b = clientRect.bottom;
    int y = clientRect.top + 4;
    int shown = 0;
    // Every row writes its race in one size: the largest at which all the table's races fit.
    if (detailSize <= 0.0f)
    {
        std::vector<std::string> races;
        races.reserve(scores.size());
        for (const SIM_HighScoreRecord& record : scores)
            races.push_back(ChallengeNames::RaceName(record.detail));
        LibTextRenderer& text = GetTextRenderer();
        text.SetFont("zekton16.dds", GUI_HighScoreEntry::kTextSize);
        detailSize = GUI_HighScoreEntry::DetailSizeFor(
            races, GUI_HighScoreEntry::DetailRoom((r - 25) - (l + 4)));
    }
    for (std::size_t i = 0; i < scores.size(); ++i)
    {
        // Records above the scroll position and those without room below are passed over. The rank
        // comes from the record's index, so with a first line of 5 the top row shows rank 6.
        if (static_cast<int>(i) < scroll->firstLine || b - 25 <= y)
            continue;
        const SIM_HighScoreRecord& record = scores[i];
        GUI_HighScoreEntry* row = MakeChildWindow<GUI_HighScoreEntry>(
            static_cast<int>(i) + 1, record.name, record.score, record.detail, userName);
        // A row is 22 pixels high and ends 25 from the client area's right edge, 5 short of the
        // scroll window, which starts at 20.
        row->SetRect(static_cast<float>(l + 4), static_cast<float>(y + 1),
                     static_cast<float>(r - 25), static_cast<float>(y + 23));
        row->detailSize = detailSize;
        rows.push_back(row);
        y += kRowStep;
        ++shown;
    }
    shownCount = shown;
    scroll->SetLines(static_cast<float>(scores.size()), static_cast<float>(shown));
}

void GUI_HighScoreTable::OnWheelUp()
{
    scroll->ScrollUp();
}

void GUI_HighScoreTable::OnWheelDown()
{
    scroll->ScrollDown();
}

void GUI_HighScoreTable::Draw()
{
    // The rebuild comes before any drawing, so the rows painted in this frame already match the
    // scroll position.
    if (scroll->changed)
    {
        BuildRows();
        scroll->changed = false;
    }
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    LibTextRenderer& text = GetTextRenderer();
    // The rows fit and draw their texts in whatever font is current, so it must be set before the
    // child windows are drawn.
    text.SetFont("zekton16.dds", 16.0f);
    DrawChildWindows();
    text.Flush();
}

GUI_HighScoreTable* OpenHighScoreTable(const SIM_Scenario& scenario)
{
    return GUI_HighScoreTable::Reopen(scenario);
}
