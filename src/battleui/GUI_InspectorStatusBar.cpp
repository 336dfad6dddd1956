/*
 * Draws one labelled bar for a ship and reads its value afresh at each draw. The kind given at
 * construction picks colour, tooltip and label from parallel tables and later the quantity that
 * Value returns. The ship is held by plain pointer, so it has to outlive the bar.
 */
#include "battleui/GUI_InspectorStatusBar.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_Shield.h"
#include "battle/SIM_Ship.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/GUI_Tooltip.h"

namespace
{
// These tables are indexed by Kind without a range check, so their order must match the enum and a
// new kind needs an entry in each.
constexpr std::uint32_t kColours[] = {0xE12E7EA8u, 0xE1C56303u, 0xE1219321u, 0xE1D1D1D1u};
constexpr const char* kTooltips[] = {"SHIPINSPECTOR_SHIELD_TOOLTIP", "SHIPINSPECTOR_ARMOR_TOOLTIP",
                                     "SHIPINSPECTOR_INTEGRITY_TOOLTIP",
                                     "SHIPINSPECTOR_STABILITY_TOOLTIP"};
constexpr const char* kLabels[] = {"SHIPINSPECTOR_SHIELD", "SHIPINSPECTOR_ARMOR",
                                   "SHIPINSPECTOR_INTEGRITY", "SHIPINSPECTOR_STABILITY"};
} // namespace

GUI_InspectorStatusBar::GUI_InspectorStatusBar(SIM_Ship& shownShip, int barKind)
    : ship(&shownShip), kind(barKind), colour(kColours[barKind])
{
    tooltip = std::make_unique<GUI_Tooltip>(GetString(kTooltips[barKind]), 30);
    label = GetString(kLabels[barKind]);
}

GUI_InspectorStatusBar::~GUI_InspectorStatusBar() = default;

// Strength counts only while the shield is UP, but stability is shown in any state except DOWN, so
// the two bars can disagree. A ship without a shield gives 0 for both.
float GUI_InspectorStatusBar::Value(const SIM_Ship& ship, int kind)
{
    const SIM_Shield* shield = ship.shield.get();
    switch (kind)
    {
    case kShield:
        return shield != nullptr && shield->state == SIM_ShieldState::UP
                   ? std::clamp(shield->GetStrengthFraction(), 0.0f, 1.0f)
                   : 0.0f;
    case kArmour:
        return std::clamp(ship.armourFraction, 0.0f, 1.0f);
    case kIntegrity:
        return std::clamp(ship.integrity, 0.0f, 1.0f);
    default:
        // The test of the maximum also guards the division below. Stability is measured against
        // the shield's maximum strength: 50 of 200 fills a quarter of the bar.
        if (shield == nullptr || shield->state == SIM_ShieldState::DOWN || shield->maximum <= 0.0f)
        {
            return 0.0f;
        }
        return std::clamp(shield->stability / shield->maximum, 0.0f, 1.0f);
    }
}

void GUI_InspectorStatusBar::Draw()
{
    D3DEngine& engine = GetD3DEngine();
    const GRect bar{rect.left, rect.top, rect.right, rect.bottom};
    engine.DrawFilledRect(0xFF000000u, bar);
    const int fill = static_cast<int>(
        std::lround(static_cast<float>(rect.right - rect.left) * Value(*ship, kind)));
    engine.DrawFilledRect(colour, GRect{rect.left, rect.top, rect.left + fill, rect.bottom});
    engine.DrawRect(0x80C8C8C8u, bar);
    LibTextRenderer& text = GetTextRenderer();
    if (text.IsInitialised())
    {
        text.SetFont("zekton16.dds", 12.0f);
        // The text box starts 62 pixels left of the bar and is 58 wide, so the right-aligned name
        // ends 4 pixels before it.
        text.DrawText(LibTextRenderer::AlignRight, label,
                      static_cast<float>(rect.left - kLabelWidth), static_cast<float>(rect.top - 5),
                      0xFFD8D8D8u, static_cast<float>(kLabelWidth - 4));
        text.Flush();
    }
    if (IsMouseOver(*this))
    {
        tooltip->CheckDelay();
    }
    tooltip->Draw();
}
