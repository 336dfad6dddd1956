/*
 * Draws one challenge as a row of cells with two buttons, two star ratings and tooltips for text
 * that does not fit. The constructor measures and shortens the texts once, as the row is made; the
 * cell positions wait for the first Draw, because the table sets the rectangle after construction.
 * Names that had to be cut are noted with their cell and full text, and Layout turns the notes
 * into tooltip areas. The row refers to its record without owning it, so the record must outlive
 * the row.
 */
#include "online/GUI_ChallengeStrip.h"

#include <algorithm>
#include <cmath>

#include "engine/Colours.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/CInput.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_Rating.h"
#include "gui/GUI_SubtleTextButton.h"
#include "gui/GUI_Tooltip.h"
#include "online/ChallengeNames.h"
#include "online/GUI_ChallengeDetails.h"
#include "online/GUI_ChallengeHistory.h"
#include "online/GUI_ChallengeListClientWindow.h"
#include "online/SIM_ChallengeRecord.h"

namespace
{
constexpr int kRowTooltipDelay = 30;
constexpr float kTextInset = 3.0f;

// Takes a screen position, not a column id: 3 is the map and 5 the date.
float Width(int position)
{
    return static_cast<float>(
        GUI_ChallengeListClientWindow::kWidths[static_cast<std::size_t>(position)]);
}
} // namespace

// The month comes first here, unlike the sort key of the table, which starts with the year.
std::string GUI_ChallengeStrip::DateText(int year, int month, int day)
{
    return FormatTwoDigits(month) + "/" + FormatTwoDigits(day) + "/" + FormatTwoDigits(year);
}

std::string GUI_ChallengeStrip::TauntText(const std::string& taunt)
{
    // A taunt shorter than the limit stays whole; from exactly kTauntCut characters on the dots
    // are added.
    if (taunt.size() < kTauntCut)
        return taunt;
    return taunt.substr(0, kTauntCut) + "...";
}

GUI_ChallengeStrip::GUI_ChallengeStrip(SIM_ChallengeRecord& challenge) : record(challenge)
{
    // The counts become text once, so a later change in the record shows when the table makes a
    // new row.
    victoriesText = std::to_string(record.victories);
    acceptancesText = std::to_string(record.acceptances);
    detailsButton = MakeButton<GUI_SubtleTextButton>(
        [this](intptr_t) { OpenChallengeDetails(record); }, "CHALLENGE_BUTTON_DETAILS", 0);
    detailsButton->SetTooltip(GetString("TOOLTIP_CHALLENGE_DETAILS"), GUI_Tooltip::kButtonDelay);
    historyButton = MakeButton<GUI_SubtleTextButton>(
        [this](intptr_t) { OpenChallengeHistory(record.id); }, "CHALLENGE_BUTTON_HISTORY", 0);
    historyButton->SetTooltip(GetString("TOOLTIP_CHALLENGE_HISTORY"), GUI_Tooltip::kButtonDelay);
    enjoymentStars = MakeChildWindow<GUI_Rating>(GUI_Rating::Enjoyment);
    enjoymentStars->SetValue(record.enjoymentRating);
    enjoymentStars->queued = true;
    difficultyStars = MakeChildWindow<GUI_Rating>(GUI_Rating::Difficulty);
    difficultyStars->SetValue(record.difficultyRating);
    difficultyStars->queued = true;

    LibTextRenderer& text = GetTextRenderer();
    // Font and size are chosen before any fitting, because the measurements below depend on them.
    // Draw relies on the table having selected the same font.
    text.SelectFont("zekton16.dds");
    text.SetSize(kTextSize);
    bool cut = false;
    mapText = record.map.empty() ? "?" : ChallengeNames::ScenarioName(record.map);
    mapLines = FitName(TextRoom(3), mapText, mapSize, cut);
    if (cut)
        cutNames_.push_back({3, Part::Whole, mapText});
    tauntText = TauntText(record.taunt);
    tauntLines = text.FitToLines(TextRoom(2), tauntText, kTauntLines);
    recipientText = text.FitToWidth(TextRoom(1), record.recipient, &cut);
    // Sender and recipient share cell 1, so each notes its half: the recipient the lower one, the
    // sender the upper one.
    if (cut)
        cutNames_.push_back({1, Part::Bottom, record.recipient});
    senderText = text.FitToWidth(TextRoom(1), record.sender, &cut);
    if (cut)
        cutNames_.push_back({1, Part::Top, record.sender});
    raceText = ChallengeNames::RaceName(record.race);
    raceLines = FitName(TextRoom(4), raceText, raceSize, cut);
    if (cut)
        cutNames_.push_back({4, Part::Whole, raceText});
    dateText = DateText(record.year, record.month, record.day);
    // The width is measured at kTextSize, which FitName restores before it returns; at another
    // size the scaling would start from a wrong base.
    dateSize = FittedSize(text.GetTextWidth(dateText), DateRoom());
    idText = record.id;
    tauntTooltip = std::make_unique<GUI_Tooltip>(record.taunt, kRowTooltipDelay);
}

GUI_ChallengeStrip::~GUI_ChallengeStrip() = default;

// Position 1 also takes the id's column, just as Layout widens that cell: 40 + 100 - 2 leaves 138,
// and an inset of 3 at both sides makes the room 132. The map at position 3 has 100 - 2 - 6 = 92.
float GUI_ChallengeStrip::TextRoom(int position)
{
    const float cell = position == 1 ? Width(0) + Width(1) - 2.0f : Width(position) - 2.0f;
    return cell - 2.0f * kTextInset;
}

// Scales the size by the ratio of room to width. Were kTextSize 16, a text 80 wide in a room of 66
// would give 13.2, rounded down to 13. An empty text returns early, which also keeps a zero width
// out of the division.
float GUI_ChallengeStrip::FittedSize(int textWidth, float room)
{
    if (textWidth <= 0 || static_cast<float>(textWidth) <= room)
        return kTextSize;
    // Half-point steps, rounded down, so the text surely fits.
    return std::floor(kTextSize * room / static_cast<float>(textWidth) * 2.0f) / 2.0f;
}

float GUI_ChallengeStrip::DateRoom()
{
    // The cell is the column less a pixel at each side; the date is written 3 px in.
    return Width(5) - 2.0f - 3.0f - kDateRoom;
}

void GUI_ChallengeStrip::Layout()
{
    const int T = rect.top;
    const int B = rect.bottom;
    int x = rect.left;
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        const int w = GUI_ChallengeListClientWindow::kWidths[i];
        // One pixel is left free at both sides, so neighbouring cells stand two apart. With the
        // row at 100, cell 0 spans 101 to 139 and cell 1 starts at 141, until the line after the
        // loop pulls it back to 101.
        cells[i] = {x + 1, T, x + w - 1, B};
        x += w;
    }
    cells[1].left = cells[0].left;
    const float buttonsLeft = static_cast<float>(cells[9].left + 2);
    detailsButton->SetRect(buttonsLeft, static_cast<float>(T + 4), static_cast<float>(rect.right),
                           static_cast<float>(T + 22));
    historyButton->SetRect(buttonsLeft, static_cast<float>(T + 25), static_cast<float>(rect.right),
                           static_cast<float>(T + 46));
    const float starsLeft = static_cast<float>(cells[8].left + 2);
    const float starsRight = static_cast<float>(cells[8].right - 2);
    enjoymentStars->SetRect(starsLeft, static_cast<float>(T + 5), starsRight,
                            static_cast<float>(T + 20));
    difficultyStars->SetRect(starsLeft, static_cast<float>(T + 30), starsRight,
                             static_cast<float>(T + 45));
    nameTooltips.Clear();
    // Splits a shared cell between its two names: in a row from 100 to 148 the sender's tooltip
    // answers above 124 and the recipient's below.
    const int middle = (T + B) / 2;
    for (const CutName& name : cutNames_)
    {
        GUIRect area = cells[static_cast<std::size_t>(name.cell)];
        if (name.part == Part::Top)
            area.bottom = middle;
        else if (name.part == Part::Bottom)
            area.top = middle;
        nameTooltips.Add(area, name.whole, kRowTooltipDelay);
    }
    laidOut = true;
}

void GUI_ChallengeStrip::Draw()
{
    // Done once per row. Scrolling makes new rows instead of moving old ones, so the cells need no
    // second pass.
    if (!laidOut)
        Layout();
    D3DEngine& engine = GetD3DEngine();
    // Starts at 1 because cell 1 has been widened over cell 0; filling both would paint the id's
    // area twice.
    for (std::size_t i = 1; i < cells.size(); ++i)
        engine.DrawFilledRect(cellColour,
                              GRect{cells[i].left, cells[i].top, cells[i].right, cells[i].bottom});
    DrawButtons();
    detailsButton->DrawLabel();
    historyButton->DrawLabel();
    DrawChildWindows();

    LibTextRenderer& text = GetTextRenderer();
    const float T = static_cast<float>(rect.top);
    const auto left = [this](int cell) { return static_cast<float>(cells[cell].left); };
    const auto cellWidth = [this](int cell)
    { return static_cast<float>(cells[cell].right - cells[cell].left); };
    text.DrawText(LibTextRenderer::AlignLeft, idText, left(0) + 3, T + 13, kWhite);
    text.DrawText(LibTextRenderer::AlignRight, senderText, left(1), T - 4, kWhite,
                  cellWidth(1) - 3);
    text.DrawText(LibTextRenderer::AlignRight, recipientText, left(1), T + 29, kWhite,
                  cellWidth(1) - 3);
    // Three lines fill the row; a longer taunt reads whole in its tooltip.
    DrawLines(tauntLines, left(2) + 3, T - 4);
    // The names stand level with the row's other texts, two lines around that level.
    DrawName(mapLines, mapSize, left(3) + 3, T);
    DrawName(raceLines, raceSize, left(4) + 3, T);
    text.SetSize(dateSize);
    // Lowered by the smaller letters' height, so it stands on the line of its neighbours.
    const float dateDrop = std::floor((kTextSize - dateSize) * 0.75f);
    text.DrawText(LibTextRenderer::AlignLeft, dateText, left(5) + 3, T + 12 + dateDrop, kWhite);
    // Back to the common size, or the two counts would be written in the date's smaller letters.
    text.SetSize(kTextSize);
    text.DrawText(LibTextRenderer::AlignLeft, victoriesText, left(6) + 3, T + 12, kWhite);
    text.DrawText(LibTextRenderer::AlignLeft, acceptancesText, left(7) + 3, T + 12, kWhite);

    // Tooltips wake only for the row the mouse is really on, not for one under a dialog.
    const bool onRow = MouseOnRow();
    const GUIRect& taunt = cells[2];
    // The row test covers the height, so just the horizontal range of the taunt cell is left to
    // check; its right edge no longer counts.
    if (onRow && GetInput().MouseX() >= static_cast<float>(taunt.left) &&
        GetInput().MouseX() < static_cast<float>(taunt.right))
        tauntTooltip->CheckDelay();
    tauntTooltip->Draw();
    nameTooltips.Draw(onRow);
}

bool GUI_ChallengeStrip::MouseOnRow() const
{
    if (!IsMouseOver(const_cast<GUI_ChallengeStrip&>(*this)))
        return false;
    // The front-most window under the mouse this frame is the row's own window (the list, or
    // the details' retaliation table), not a dialog over it.
    const GUI_WindowBase* under = GetInput().windowUnderMouse;
    // Climbs from the row through its parents until it meets the window under the mouse. A dialog
    // lying over the list is not among them, so the climb ends without a match, as it does when no
    // window is under the mouse.
    for (const GUI_WindowBase* window = this; window != nullptr; window = window->Parent())
    {
        if (window == under)
            return true;
    }
    return false;
}

std::vector<std::string> GUI_ChallengeStrip::FitName(float room, const std::string& name,
                                                     float& size, bool& cut)
{
    // A name a little too wide is written a little smaller before it is cut.
    LibTextRenderer& text = GetTextRenderer();
    std::vector<std::string> lines;
    // Tries one size after another and stops at the first that needs no cut. With sizes from 16
    // down to 13, a name that never fits keeps the lines made at 13, and cut stays true for the
    // caller's tooltip.
    for (size = kTextSize; size >= kSmallestNameSize; size -= 1.0f)
    {
        text.SetSize(size);
        lines = text.FitToLines(room, name, kNameLines, &cut);
        if (!cut)
            break;
    }
    // After a loop without a fit the size is one step below the smallest, 12 in that case, and is
    // lifted back to the size the lines were made for.
    size = std::max(size, kSmallestNameSize);
    text.SetSize(kTextSize);
    return lines;
}

void GUI_ChallengeStrip::DrawName(const std::vector<std::string>& lines, float size, float x,
                                  float top)
{
    // Level with the row's other texts; two lines stand around that level.
    LibTextRenderer& text = GetTextRenderer();
    // Set before DrawLines, which takes its line distance from the current size. Two lines at 14
    // beside a common size of 16 drop by floor(1.5) = 1 and start at top + 5.
    text.SetSize(size);
    const float drop = std::floor((kTextSize - size) * 0.75f);
    DrawLines(lines, x, (lines.size() > 1 ? top + 4.0f : top + 12.0f) + drop);
    text.SetSize(kTextSize);
}

void GUI_ChallengeStrip::DrawLines(const std::vector<std::string>& lines, float x, float y)
{
    LibTextRenderer& text = GetTextRenderer();
    const float step = LineStep();
    for (const std::string& line : lines)
    {
        text.DrawText(LibTextRenderer::AlignLeft, line, x, y, kWhite);
        y += step;
    }
}

// The distance follows the size in force, so smaller names also stand closer together. At size 14
// with a line spacing of 1 it is 15; with no font selected the spacing counts as zero.
float GUI_ChallengeStrip::LineStep()
{
    const LibTextRenderer& text = GetTextRenderer();
    const LibFont* font = text.CurrentFont();
    return text.CurrentSize() + static_cast<float>(font != nullptr ? font->LineSpacing() : 0);
}
