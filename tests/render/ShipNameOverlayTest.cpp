#include <gtest/gtest.h>

#include <string>

#include "GuiTestSupport.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_Ship.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "render/GUI_ShipNameOverlay.h"

namespace
{
// The labels measure their names in the interface font.
class ShipNameOverlayTest : public guitest::GuiFixture
{
};
} // namespace

// A ship without a name (an enemy from an old challenge file, say) has no label to show:
// placing it shows nothing and reports nothing. A named ship's label shows as ever.
TEST_F(ShipNameOverlayTest, ANamelessShipShowsNoLabel)
{
    SIM_Battle battle;
    SIM_Ship& nameless = battle.CreateShip();
    nameless.name.clear();
    GUI_ShipNameOverlay empty(nameless);
    SIM_Ship& named = battle.CreateShip();
    named.name = "Kestrel";
    GUI_ShipNameOverlay label(named);
    ReportAssertFailure(false, "before the labels", 1);
    const std::string before = GetLastAssertionText();

    empty.SetScreenPosition(120.0f, 80.0f);
    EXPECT_FALSE(empty.show);
    label.SetScreenPosition(120.0f, 80.0f);
    EXPECT_TRUE(label.show);
    EXPECT_EQ(GetLastAssertionText(), before);
}

// A ship named after its label was made (a captured or renamed ship) gets a box that fits the
// name it now has, with no complaint.
TEST_F(ShipNameOverlayTest, AShipNamedLaterGetsABoxThatFitsItsName)
{
    SIM_Battle battle;
    SIM_Ship& ship = battle.CreateShip();
    ship.name.clear();
    GUI_ShipNameOverlay label(ship);
    ship.name = "Spike Interceptor 3";
    ReportAssertFailure(false, "before the label", 1);
    const std::string before = GetLastAssertionText();

    label.SetScreenPosition(300.0f, 200.0f);
    EXPECT_TRUE(label.show);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    EXPECT_EQ(label.width, text.GetTextWidth(ship.name) + GUI_ShipNameOverlay::kPadding);
    EXPECT_EQ(GetLastAssertionText(), before);
}
