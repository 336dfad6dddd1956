#include <gtest/gtest.h>

#include "BattleScreenFixture.h"

#include <string>

#include "app/SIM_Options.h"
#include "gui/GUI_EngineDrones.h"
#include "gui/GUI_SoundManager.h"

namespace
{
constexpr int kFighter = GUI_EngineDrones::kFighterDrone;
constexpr int kCruiser = GUI_EngineDrones::kCruiserDrone;
} // namespace

// The engines' hum of a drawn skirmish: the battle screen owns the two drones, the drawn
// ships near the view feed them each frame, and the frame mixes them at the sound options'
// volumes.
class EngineDroneTest : public BattleScreenFixture
{
protected:
    void TearDown() override
    {
        GetOptions().SetVariable("OPTIONS_SFX", sfx_);
        GetSoundManager().ApplyVolumes();
        BattleScreenFixture::TearDown();
    }
    GUI_BattleGUI& ShowArrived()
    {
        SIM_Battle& battle = SetUpSkirmish(true);
        GUI_BattleGUI& screen = Show(battle);
        RenderFrames(150);
        return screen;
    }
    // The camera over the ship, at the zoom.
    static void LookAt(const SIM_Ship& ship, float zoom)
    {
        GUI_Map& map = GetBattleMap();
        map.zoom = map.targetZoom = zoom;
        map.CentreOn(ship.x, ship.y);
    }
    // The ships the camera's view reaches within 300 units, of each drone's kind.
    static int ShipsFeeding(SIM_Battle& battle, bool fighters)
    {
        int count = 0;
        for (SIM_Ship* ship : battle.AllShips())
        {
            if ((ship->state == SIM_ShipState::ACTIVE || ship->state == SIM_ShipState::DYING) &&
                !ship->docked && ship->IsFighter() == fighters &&
                !GetBattleMap().IsOffScreen(ship->x, ship->y, 300.0f))
            {
                ++count;
            }
        }
        return count;
    }

    float sfx_ = GetOptions().GetVariable("OPTIONS_SFX");
};

TEST_F(EngineDroneTest, TheShipsNearTheViewFeedTheHumAtTheEffectsVolume)
{
    EXPECT_EQ(GetSoundManager().GetEngineDrones(), nullptr) << "no hum before a battle";
    GUI_BattleGUI& screen = ShowArrived();
    GUI_EngineDrones* drones = GetSoundManager().GetEngineDrones();
    ASSERT_NE(drones, nullptr);
    SIM_Battle& battle = *battle_;
    GUI_SoundManager& sound = GetSoundManager();
    const float scale = sound.GetEffectsVolume() * sound.GetMasterVolume() * 0.75f;
    ASSERT_GT(scale, 0.0f);

    // Over a frigate: the cruiser drone hears it, weighted by hull width / 256; the fighters
    // nearby feed the fighter drone by hull width / 32.
    SIM_Ship* frigate = FirstOfClass(battle.GetPlayerFleet(), SIM_ShipClass::FRIGATE);
    SIM_Ship* fighter = FirstOfClass(battle.GetPlayerFleet(), SIM_ShipClass::FIGHTER);
    ASSERT_NE(frigate, nullptr);
    ASSERT_NE(fighter, nullptr);
    struct Case
    {
        const SIM_Ship* over;
        int drone;
        float weight;
    };
    for (const Case c : {Case{frigate, kCruiser, frigate->width / 256.0f},
                         Case{fighter, kFighter, fighter->width / 32.0f}})
    {
        SCOPED_TRACE(c.drone);
        LookAt(*c.over, 4.0f); // zoom term 4 x 0.25 = 1
        RenderFrames(1);
        const GUI_EngineDrones::Record& fed = drones->LastFed(c.drone);
        EXPECT_EQ(fed.sources, ShipsFeeding(battle, c.drone == kFighter));
        // The ship in the middle of the view is heard at its full weight, or a louder one is.
        EXPECT_GE(fed.loudness, c.weight * 0.99f);
        EXPECT_GT(fed.framesHeard, 0);
        ASSERT_TRUE(drones->Channel(c.drone).IsValid()) << "the drone plays";
        EXPECT_TRUE(drones->Channel(c.drone).IsPlaying());
        EXPECT_NEAR(drones->Channel(c.drone).GetVolume(), fed.loudness * scale, 1e-5f);
    }

    // Far from every ship: nothing feeds either drone, and both fall silent.
    GetBattleMap().CentreOn(-50000.0f, -50000.0f);
    RenderFrames(1);
    for (const int drone : {kFighter, kCruiser})
    {
        EXPECT_EQ(drones->LastFed(drone).sources, ShipsFeeding(battle, drone == kFighter));
        EXPECT_EQ(drones->LastFed(drone).loudness, 0.0f);
        EXPECT_EQ(drones->Channel(drone).GetVolume(), 0.0f);
    }

    // Effects volume 0 (sound off): fed as ever, mixed at nothing.
    LookAt(*frigate, 4.0f);
    GetOptions().SetVariable("OPTIONS_SFX", 0.0f);
    sound.ApplyVolumes();
    RenderFrames(1);
    EXPECT_GT(drones->LastFed(kCruiser).loudness, 0.0f);
    EXPECT_EQ(drones->Channel(kCruiser).GetVolume(), 0.0f);
    GetOptions().SetVariable("OPTIONS_SFX", sfx_);
    sound.ApplyVolumes();

    // Paused, the drones' bank holds them silent; resumed, they go on.
    screen.TogglePause();
    RenderFrames(1);
    EXPECT_TRUE(drones->Channel(kCruiser).IsEffectivelyPaused());
    EXPECT_TRUE(drones->Channel(kFighter).IsEffectivelyPaused());
    screen.TogglePause();
    RenderFrames(1);
    EXPECT_FALSE(drones->Channel(kCruiser).IsEffectivelyPaused());
    EXPECT_GT(drones->Channel(kCruiser).GetVolume(), 0.0f);

    // Leaving the battle stops the hum and notes how it went.
    LeaveBattleScreen();
    EXPECT_EQ(GetSoundManager().GetEngineDrones(), nullptr);
    const std::string log = testsupport::ReadFile(UserRoot() + "/debug/debug.txt");
    EXPECT_NE(log.find("Engine drones: fighter hum heard in"), std::string::npos) << log;
}
