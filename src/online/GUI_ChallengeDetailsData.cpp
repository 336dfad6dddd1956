/*
 * Turns a challenge record into labelled rows with two ratings at the panel's foot. Fill copies
 * the record, prepares the texts and creates the rating windows; Draw lays the rows out again on
 * each call. Labels, values, whole values and rectangles are matched by row index, so they must
 * keep one order. Fill needs the panel's rectangle, since it cuts values to the width and places
 * the ratings from the bottom edge.
 */
#include "online/GUI_ChallengeDetailsData.h"

#include "engine/Colours.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_Rating.h"
#include "online/ChallengeNames.h"
#include "online/GUI_ChallengeStrip.h"

namespace
{
// Matched by position with wholeValues in Fill, and the taunt must stay at kTauntRow. An
// initialiser with too few entries still compiles and leaves null keys, so a new row needs kRows,
// a key here and a value there.
constexpr std::array<const char*, GUI_ChallengeDetailsData::kRows> kLabelKeys = {
    "CHALLENGE_DETAILS_TO",        "CHALLENGE_DETAILS_FROM",        "CHALLENGE_LIST_TAUNT",
    "CHALLENGE_LIST_MAP",          "CHALLENGE_LIST_RACE",           "CHALLENGE_LIST_DATE",
    "CHALLENGE_DETAILS_VICTORIES", "CHALLENGE_DETAILS_ACCEPTANCES", "CHALLENGE_DETAILS_VLTID",
    "CHALLENGE_DETAILS_PARENT"};
} // namespace

void GUI_ChallengeDetailsData::Fill(const SIM_ChallengeRecord& challenge)
{
    record = challenge;
    for (std::size_t i = 0; i < kRows; ++i)
        labels[i] = GetString(kLabelKeys[i]) + ":";
    wholeValues = {record.recipient,
                   record.sender,
                   record.taunt,
                   ChallengeNames::ScenarioName(record.map),
                   ChallengeNames::RaceName(record.race),
                   GUI_ChallengeStrip::DateText(record.year, record.month, record.day),
                   std::to_string(record.victories),
                   std::to_string(record.acceptances),
                   record.id,
                   record.parentId};
    // The font is set before measuring, because FitToWidth has to cut at the size Draw uses.
    LibTextRenderer& text = GetTextRenderer();
    if (text.IsInitialised())
        text.SetFont("zekton16.dds", 16.0f);
    // Draw starts the values kValueLeft from the left edge, so a panel 400 pixels wide leaves 400
    // - 160 - 5 = 235 for a value. The taunt stays whole here because Draw wraps it.
    const float room = static_cast<float>(rect.right - rect.left - kValueLeft - kValueRightRoom);
    for (std::size_t i = 0; i < kRows; ++i)
        values[i] = i == kTauntRow ? wholeValues[i] : text.FitToWidth(room, wholeValues[i]);
    // The old tooltips belong to the previous record. The new row rectangles are known once Draw
    // has measured them, so lowering the flag leaves adding the tooltips to the next Draw.
    cutValueTooltips.Clear();
    tooltipsPlaced_ = false;
    const float L = static_cast<float>(rect.left);
    const float R = static_cast<float>(rect.right);
    const float B = static_cast<float>(rect.bottom);
    enjoyment = MakeChildWindow<GUI_Rating>(GUI_Rating::Enjoyment);
    enjoyment->SetRect(L + 200, B - 55, R - 10, B - 35);
    enjoyment->SetValue(record.enjoymentRating);
    difficulty = MakeChildWindow<GUI_Rating>(GUI_Rating::Difficulty);
    difficulty->SetRect(L + 200, B - 33, R - 10, B - 13);
    difficulty->SetValue(record.difficultyRating);
    enjoymentLabel = GetString("CHALLENGE_DETAILS_ENJOYMENT");
    difficultyLabel = GetString("CHALLENGE_DETAILS_DIFFICULTY");
}

void GUI_ChallengeDetailsData::Draw()
{
    const int L = rect.left;
    const int R = rect.right;
    DrawClientPanel(rect);
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    // The rows' rectangles follow the wrapped taunt, so they are measured before the boxes
    // behind them are drawn.
    float y = static_cast<float>(rect.top);
    std::array<float, kRows> rowY{};
    for (std::size_t i = 0; i < kRows; ++i)
    {
        rowY[i] = y;
        if (i == kTauntRow)
        {
            // The label takes 17 pixels and the wrapped text follows. With y at 134 and a text
            // height of 32, the next row starts at 183 and this box spans 137 to 186, exactly
            // where the next box begins.
            const float below =
                y + 17.0f + text.GetWrappedTextHeight(values[i], static_cast<float>(R - L - 20));
            rowRects[i] = {L + 8, static_cast<int>(y) + 3, R - 2, static_cast<int>(below) + 3};
            y = below;
        }
        else
        {
            rowRects[i] = {L + 8, static_cast<int>(y) + 3, R - 2, static_cast<int>(y) + 20};
            y += 17.0f;
        }
    }
    if (!tooltipsPlaced_)
    {
        for (std::size_t i = 0; i < kRows; ++i)
        {
            // A difference means the value was cut to fit. The taunt was copied unchanged, so it
            // gets no tooltip.
            if (values[i] != wholeValues[i])
                cutValueTooltips.Add(rowRects[i], wholeValues[i], 30);
        }
        tooltipsPlaced_ = true;
    }
    for (std::size_t i = 0; i < kRows; ++i)
    {
        const GUIRect& row = rowRects[i];
        DrawBox(i % 2 == 0 ? 6 : 7, 8, 0.2f, true, row.left, row.top, row.right, row.bottom);
    }
    for (std::size_t i = 0; i < kRows; ++i)
    {
        text.DrawText(LibTextRenderer::AlignLeft, labels[i], static_cast<float>(L + 10), rowY[i],
                      kWhite);
        if (i == kTauntRow)
            text.DrawWrappedText(values[i], static_cast<float>(L + 10), rowY[i] + 17.0f,
                                 static_cast<float>(R - L - 20), kWhite);
        else
            text.DrawText(LibTextRenderer::AlignLeft, values[i], static_cast<float>(L + kValueLeft),
                          rowY[i], kWhite);
    }
    // Null until Fill has run. The label takes its height from the rating window, so moving the
    // rating moves both.
    if (enjoyment != nullptr)
        text.DrawText(LibTextRenderer::AlignLeft, enjoymentLabel, static_cast<float>(L + 10),
                      static_cast<float>(enjoyment->rect.top), kWhite);
    if (difficulty != nullptr)
        text.DrawText(LibTextRenderer::AlignLeft, difficultyLabel, static_cast<float>(L + 10),
                      static_cast<float>(difficulty->rect.top), kWhite);
    DrawChildWindows();
    text.Flush();
    cutValueTooltips.Draw();
}
