#include <gtest/gtest.h>

#include <string>

#include "GuiTestSupport.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_Ship.h"
#include "engine/ErrorFunctions.h"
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
