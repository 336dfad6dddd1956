/*
 * Lays out and draws one row of a score table, with rank, name, score and race detail at fixed
 * places. The constructor makes the full texts; the first Draw cuts the name and detail to their
 * room and keeps the result. The owner must therefore set the rectangle and the detail size before
 * that first Draw, with the table's font current, since the row sets sizes but no font.
 */
#include "online/GUI_HighScoreEntry.h"

#include <algorithm>
#include <cmath>

#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/TextFunctions.h"
#include "online/ChallengeNames.h"

namespace
{
constexpr std::uint32_t kOwnRowColour = 0x202020FFu;
constexpr std::uint32_t kRowColour = 0x20FFFFFFu;
constexpr std::uint32_t kOutlineColour = 0x40FFFFFFu;
} // namespace

GUI_HighScoreEntry::GUI_HighScoreEntry(int rank, const std::string& playerName, int score,
                                       const std::string& scoreDetail, const std::string& userName)
    : name(playerName), scoreText(FormatThousands(score)),
      detail(ChallengeNames::RaceName(scoreDetail)), rankText(std::to_string(rank)),
      highlighted(!userName.empty() && playerName == userName)
{
}

float GUI_HighScoreEntry::DetailRoom() const
{
    return DetailRoom(rect.right - rect.left);
}

float GUI_HighScoreEntry::DetailRoom(int rowWidth)
{
    // A row 400 wide leaves the detail 400 - 5 - 250 - 8 = 137 pixels.
    return static_cast<float>(rowWidth) - kDetailRightRoom - kScoreRight - kGap;
}

float GUI_HighScoreEntry::DetailSizeFor(const std::vector<std::string>& details, float room)
{
    LibTextRenderer& text = GetTextRenderer();
    const float size = text.CurrentSize();
    float chosen = kTextSize;
    // The smallest size is returned without being measured, so at 12 a text may still be too wide
    // and FitTexts has to cut it. An empty list fits at once and gives 16.
    for (; chosen > kSmallestDetailSize; chosen -= 1.0f)
    {
        text.SetSize(chosen);
        const bool allFit =
            std::all_of(details.begin(), details.end(),
                        [&](const std::string& detail)
                        { return static_cast<float>(text.GetTextWidth(detail)) <= room; });
        if (allFit)
            break;
    }
    text.SetSize(size);
    return chosen;
}

void GUI_HighScoreEntry::FitTexts()
{
    LibTextRenderer& text = GetTextRenderer();
    const float size = text.CurrentSize();
    // The name's room depends on the score: one 60 pixels wide starts at 190, which leaves the
    // name 190 - 8 - 42 = 140.
    const float scoreLeft = kScoreRight - static_cast<float>(text.GetTextWidth(scoreText));
    bool nameCut = false;
    bool detailCut = false;
    shownName = text.FitToWidth(scoreLeft - kGap - kNameLeft, name, &nameCut);
    text.SetSize(detailSize);
    shownDetail = text.FitToWidth(DetailRoom(), detail, &detailCut);
    text.SetSize(size);
    cutTooltips.Clear();
    if (nameCut || detailCut)
    {
        // One tooltip covers the whole row, so it carries both texts even when only one was cut.
        const std::string whole = detail.empty() ? name : name + " - " + detail;
        cutTooltips.Add(rect, whole, 30);
    }
    fitted = true;
}

void GUI_HighScoreEntry::Draw()
{
    if (!fitted)
        FitTexts();
    D3DEngine& engine = GetD3DEngine();
    const GRect area{rect.left, rect.top, rect.right, rect.bottom};
    engine.DrawFilledRect(highlighted ? kOwnRowColour : kRowColour, area);
    engine.DrawRect(kOutlineColour, area);
    LibTextRenderer& text = GetTextRenderer();
    const float left = static_cast<float>(rect.left);
    const float top = static_cast<float>(rect.top);
    text.DrawText(LibTextRenderer::AlignLeft, rankText, left + 5.0f, top, textColour);
    text.DrawText(LibTextRenderer::AlignLeft, shownName, left + kNameLeft, top, textColour);
    // The right-aligned box starts at 100 and is 150 wide, so every score ends at 250 from the
    // row's left edge.
    text.DrawText(LibTextRenderer::AlignRight, scoreText, left + 100.0f, top, textColour,
                  kScoreRight - 100.0f);
    const float size = text.CurrentSize();
    text.SetSize(detailSize);
    const float drop = std::floor((kTextSize - detailSize) * 0.75f);
    text.DrawText(LibTextRenderer::AlignRight, shownDetail, left + kScoreRight + kGap, top + drop,
                  textColour, DetailRoom());
    text.SetSize(size);
    cutTooltips.Draw();
}
