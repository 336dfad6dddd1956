/*
 * Shows what is left of a ship's shields, armour and hull as three captioned bars with
 * percentages. SetShip copies the fractions and formats their texts once; Draw works from those
 * copies alone, so a later change in the ship appears only after another SetShip. Index 0, 1 and 2
 * mean shields, armour and hull in every array here, captions and colours included.
 */
#include "battleui/GUI_ShipIntegrity.h"

#include <algorithm>

#include "battle/SIM_Shield.h"
#include "battle/SIM_Ship.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"

namespace
{
constexpr const char* kCaptions[3] = {"SHIPSTATS_SHIELDS", "SHIPSTATS_ARMOUR", "SHIPSTATS_HULL"};
constexpr uint32_t kBarColours[3] = {0xFF2020FFu, 0xFF803232u, 0xFF328032u};
constexpr uint32_t kBackground = 0xFF282828u;
} // namespace

void GUI_ShipIntegrity::SetShip(const SIM_Ship& shown)
{
    ship = &shown;
    // A ship without a shield object keeps its row, with an empty bar and 0%.
    fractions[0] = shown.shield != nullptr ? shown.shield->GetStrengthFraction() : 0.0f;
    fractions[1] = shown.armourFraction;
    fractions[2] = shown.integrity;
    for (std::size_t k = 0; k < 3; ++k)
    {
        // Draw turns the fraction straight into a width, so an unclamped 1.2 would give 132 px on
        // a 110 px background.
        fractions[k] = std::clamp(fractions[k], 0.0f, 1.0f);
        values[k] = FormatText("%.0f%%", fractions[k] * 100.0f);
    }
}

void GUI_ShipIntegrity::Draw()
{
    D3DEngine& engine = GetD3DEngine();
    for (int k = 0; k < 3; ++k)
    {
        engine.DrawFilledRect(kBackground, GRect{rect.right - 120, rect.top + 14 + 18 * k,
                                                 rect.right - 10, rect.top + 30 + 18 * k});
    }
    for (int k = 0; k < 3; ++k)
    {
        // Cut to whole pixels: 0.256 gives 28 px, beside a text of 26%.
        const int w = static_cast<int>(fractions[static_cast<std::size_t>(k)] * 110.0f);
        engine.DrawFilledRect(kBarColours[k], GRect{rect.right - 120, rect.top + 14 + 18 * k,
                                                    rect.right - 120 + w, rect.top + 30 + 18 * k});
    }
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    for (int k = 0; k < 3; ++k)
    {
        const float y = static_cast<float>(rect.top + 10 + 18 * k);
        text.DrawText(LibTextRenderer::AlignLeft, GetString(kCaptions[k]),
                      static_cast<float>(rect.left + 10), y, 0xFFFFFFFFu);
        text.DrawText(LibTextRenderer::AlignRight, values[static_cast<std::size_t>(k)],
                      static_cast<float>(rect.left), y, 0xFFFFFFFFu,
                      static_cast<float>(rect.right - 10 - rect.left));
    }
    text.Flush();
}
