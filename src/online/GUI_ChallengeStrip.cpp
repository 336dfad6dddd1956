#include "online/GUI_ChallengeStrip.h"

#include <cmath>

#include "app/CInput.h"
#include "engine/Colours.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_Rating.h"
#include "gui/GUI_SubtleTextButton.h"
#include "gui/GUI_Tooltip.h"
#include "online/GUI_ChallengeDetails.h"
#include "online/GUI_ChallengeHistory.h"
#include "online/GUI_ChallengeListClientWindow.h"
#include "online/SIM_ChallengeRecord.h"

namespace
{
constexpr int kRowTooltipDelay = 30;
constexpr int kTauntLines = 3;

void OnDetails(intptr_t row)
{
    if (auto* strip = reinterpret_cast<GUI_ChallengeStrip*>(row))
        OpenChallengeDetails(strip->record);
}

void OnHistory(intptr_t row)
{
    if (auto* strip = reinterpret_cast<GUI_ChallengeStrip*>(row))
        OpenChallengeHistory(strip->record.id);
}

float Width(int position)
{
    return static_cast<float>(
        GUI_ChallengeListClientWindow::kWidths[static_cast<std::size_t>(position)]);
}
} // namespace

std::string GUI_ChallengeStrip::DateText(int year, int month, int day)
{
    return FormatTwoDigits(month) + "/" + FormatTwoDigits(day) + "/" + FormatTwoDigits(year);
}

std::string GUI_ChallengeStrip::TauntText(const std::string& taunt)
{
    if (taunt.size() < kTauntCut)
        return taunt;
    return taunt.substr(0, kTauntCut) + "...";
}

GUI_ChallengeStrip::GUI_ChallengeStrip(SIM_ChallengeRecord& challenge) : record(challenge)
{
    victoriesText = std::to_string(record.victories);
    acceptancesText = std::to_string(record.acceptances);
    const auto row = reinterpret_cast<intptr_t>(this);
    detailsButton = MakeButton<GUI_SubtleTextButton>(OnDetails, "CHALLENGE_BUTTON_DETAILS", row);
    detailsButton->SetTooltip(GetString("TOOLTIP_CHALLENGE_DETAILS"), GUI_Tooltip::kButtonDelay);
    historyButton = MakeButton<GUI_SubtleTextButton>(OnHistory, "CHALLENGE_BUTTON_HISTORY", row);
    historyButton->SetTooltip(GetString("TOOLTIP_CHALLENGE_HISTORY"), GUI_Tooltip::kButtonDelay);
    enjoymentStars = MakeChildWindow<GUI_Rating>(GUI_Rating::Enjoyment);
    enjoymentStars->SetValue(record.enjoymentRating);
    enjoymentStars->queued = true;
    difficultyStars = MakeChildWindow<GUI_Rating>(GUI_Rating::Difficulty);
    difficultyStars->SetValue(record.difficultyRating);
    difficultyStars->queued = true;

    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    mapText = record.map.empty() ? "?" : text.GetFirstLine(220.0f, record.map);
    tauntText = TauntText(record.taunt);
    recipientText = text.ClipTextToWidth(Width(1), record.recipient);
    senderText = text.ClipTextToWidth(Width(1), record.sender);
    raceText = text.GetFirstLine(Width(4), record.race);
    dateText = DateText(record.year, record.month, record.day);
    if (const int width = text.GetTextWidth(dateText);
        width > 0 && static_cast<float>(width) > DateRoom())
    {
        // Half-point steps, rounded down, so the date surely fits.
        dateSize = std::floor(kTextSize * DateRoom() / static_cast<float>(width) * 2.0f) / 2.0f;
    }
    idText = record.id;
    tauntTooltip = std::make_unique<GUI_Tooltip>(record.taunt, kRowTooltipDelay);
}

GUI_ChallengeStrip::~GUI_ChallengeStrip() = default;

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
    laidOut = true;
}

void GUI_ChallengeStrip::Draw()
{
    if (!laidOut)
        Layout();
    D3DEngine& engine = GetD3DEngine();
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
    text.DrawWrappedText(tauntText, left(2) + 3, T - 4, cellWidth(2) - 6, kWhite, kTauntLines);
    text.DrawWrappedText(mapText, left(3) + 3, T - 4, cellWidth(3) - 6, kWhite);
    text.DrawText(LibTextRenderer::AlignLeft, raceText, left(4) + 3, T + 12, kWhite);
    text.SetSize(dateSize);
    // Lowered by the smaller letters' height, so it stands on the line of its neighbours.
    const float dateDrop = std::floor((kTextSize - dateSize) * 0.75f);
    text.DrawText(LibTextRenderer::AlignLeft, dateText, left(5) + 3, T + 12 + dateDrop, kWhite);
    text.SetSize(kTextSize);
    text.DrawText(LibTextRenderer::AlignLeft, victoriesText, left(6) + 3, T + 12, kWhite);
    text.DrawText(LibTextRenderer::AlignLeft, acceptancesText, left(7) + 3, T + 12, kWhite);

    const GUIRect& taunt = cells[2];
    if (IsMouseOver(*this) && GetInput().MouseX() >= static_cast<float>(taunt.left) &&
        GetInput().MouseX() < static_cast<float>(taunt.right))
        tauntTooltip->CheckDelay();
    tauntTooltip->Draw();
}
