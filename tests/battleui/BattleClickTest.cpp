#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "BattleScreenFixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "battle/SIM_TargetedModule.h"
#include "battleui/GUI_BattleHud.h"
#include "battleui/GUI_BattleModuleStats.h"
#include "battleui/GUI_RangeOverlay.h"
#include "battleui/GUI_ShipInspector.h"
#include "data/SIM_ShipModuleType.h"
#include "gui/CInput.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameNavigation.h"
#include "platform/KeyCodes.h"

namespace
{
// Three cruisers of one design (the third far off screen) and an escort of another.
constexpr const char* kFleet = R"([config]
fleetname = Clicks

[ship0]
shipid = 1
name = Anvil
design = ai_fed_line
pos = 100,600
quantity = 1
angle = 90

[ship1]
shipid = 2
name = Bastion
design = ai_fed_line
pos = 100,900
quantity = 1
angle = 90

[ship2]
shipid = 3
name = Citadel
design = ai_fed_line
pos = 100,1200
quantity = 1
angle = 90

[ship3]
shipid = 4
name = Escort
design = ai_fed_escort
pos = 100,1500
quantity = 1
angle = 90
)";

SDL_Event Button(bool down, uint32_t time, int x, int y)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.timestamp = time;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Key(SDL_Scancode scancode, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = scancode;
    return event;
}

// The input manager hands clicks to the current mode: the screen under test.
class ScreenNavigation final : public GameNavigation
{
public:
    explicit ScreenNavigation(GUI_GameModeBase& screen) : screen_(screen) {}
    void SetMode(int) override {}
    void SwitchMode(int, GUI_GameModeBase*) override {}
    int GetModeId() const override { return 0; }
    GUI_GameModeBase* GetMode() const override { return &screen_; }
    void OnKey(int keyCode) override { screen_.OnKey(keyCode); }
    void Shutdown() override {}
    void TakeScreenshot() override {}

private:
    GUI_GameModeBase& screen_;
};
} // namespace

// Clicks reach the battle screen as the game's do: mouse button messages through the input
// manager to the current game mode.
class BattleClickTest : public BattleScreenFixture
{
protected:
    GUI_BattleGUI screen_;
    ScreenNavigation navigation_{screen_};
    ScopedHook<GameNavigation> navigationInstalled_{NavigationHook(), navigation_};

    // The click fleet on screen, paused, at zoom 1: Anvil at (300, 300), Bastion at
    // (650, 300) and the escort at (475, 480) on the screen; Citadel far to the right.
    SIM_Battle& ShowClickFleet()
    {
        const std::string file = UserRoot() + "/clicks.txt";
        std::ofstream(file) << kFleet;
        SIM_Battle& battle = SetUpSkirmish(true, "skirmish_convoy", 1234, file);
        BattleScreenFixture::Show(battle, screen_);
        MoveMouse(512, 384); // not at an edge, where the camera would scroll
        RenderFrames(150);   // every ship has warped in
        screen_.TogglePause();
        GUI_Map& map = GetBattleMap();
        map.zoom = map.targetZoom = 1.0f;
        map.CentreOn(1500.0f, 1500.0f);
        EXPECT_FLOAT_EQ(map.zoom, 1.0f);
        const auto place = [&](int index, float sx, float sy)
        {
            SIM_Ship& ship = *battle.GetPlayerFleet()->ships.at(static_cast<std::size_t>(index));
            ship.x = map.ToWorldX(sx);
            ship.y = map.ToWorldY(sy);
            return &ship;
        };
        anvil_ = place(0, 300.0f, 300.0f);
        bastion_ = place(1, 650.0f, 300.0f);
        citadel_ = place(2, 3000.0f, 300.0f);
        escort_ = place(3, 475.0f, 480.0f);
        RenderFrames(1);
        return battle;
    }

    // One press and release at the point, Ctrl held or not, through the input manager.
    void Press(int x, int y, bool control)
    {
        CInput& input = GetInput();
        MoveMouse(x, y);
        if (control)
        {
            input.Keyboard()->HandleEvent(Key(SDL_SCANCODE_LCTRL, true));
            input.GetKeyboardData();
        }
        input.Mouse()->HandleEvent(Button(true, clock_, x, y));
        input.Mouse()->HandleEvent(Button(false, clock_ + 40, x, y));
        clock_ += 150; // a second press this soon after is a double click
        if (control)
        {
            input.Keyboard()->HandleEvent(Key(SDL_SCANCODE_LCTRL, false));
            input.GetKeyboardData();
        }
    }

    static std::string SelectedShips(SIM_Battle& battle)
    {
        std::string names;
        for (SIM_Ship* ship : battle.GetPlayerFleet()->ships)
        {
            if (ship->selected)
            {
                names += (names.empty() ? "" : " ") + ship->name;
            }
        }
        return names;
    }

    SIM_Ship* anvil_ = nullptr;
    SIM_Ship* bastion_ = nullptr;
    SIM_Ship* citadel_ = nullptr;
    SIM_Ship* escort_ = nullptr;
    uint32_t clock_ = 10000;
};

TEST_F(BattleClickTest, ClicksOnAShipAWeaponAndTheEmptyMap)
{
    SIM_Battle& battle = ShowClickFleet();
    GUI_Ship& anvil = *Drawn(*anvil_);
    ASSERT_NEAR(anvil.ScreenX(), 300.0f, 0.01f);
    ASSERT_NEAR(Drawn(*escort_)->ScreenY(), 480.0f, 0.01f);
    ASSERT_FALSE(Drawn(*citadel_)->IsOnScreen());

    // The point of a ship click: near its middle, clear of its turrets.
    int shipX = 300;
    while (anvil.WeaponAtMouse(static_cast<float>(shipX), 300.0f) != nullptr && shipX < 330)
    {
        ++shipX;
    }
    ASSERT_LT(shipX, 330);
    // The point of a weapon click: the turret of one of Anvil's cannons (a hardpoint, or the
    // module's own place without hardpoints) where that cannon is the first weapon under the
    // mouse.
    SIM_TargetedModule* cannon = nullptr;
    int weaponX = 0;
    int weaponY = 0;
    const GUI_Map& map = GetBattleMap();
    for (SIM_TargetedModule* weapon : anvil_->targetedModules)
    {
        const int turrets = std::max(weapon->GetTurretCount(), 1);
        for (int i = 0; cannon == nullptr && weapon->type->name == "cruiser_cannon" && i < turrets;
             ++i)
        {
            float wx = 0.0f;
            float wy = 0.0f;
            if (weapon->GetTurretCount() == 0)
            {
                weapon->GetWorldPosition(wx, wy);
            }
            else
            {
                weapon->GetTurretWorldPosition(i, wx, wy);
            }
            weaponX = static_cast<int>(std::lround(map.ToScreenX(wx)));
            weaponY = static_cast<int>(std::lround(map.ToScreenY(wy)));
            if (anvil.WeaponAtMouse(static_cast<float>(weaponX), static_cast<float>(weaponY)) ==
                weapon)
            {
                cannon = weapon;
            }
        }
    }
    ASSERT_NE(cannon, nullptr);
    ASSERT_TRUE(cannon->playerSelectable);
    int cannons = 0;
    for (SIM_TargetedModule* weapon : anvil_->targetedModules)
    {
        cannons += weapon->type == cannon->type ? 1 : 0;
    }
    ASSERT_EQ(cannons, 2);
    SIM_TargetedModule* escortCannon = nullptr;
    for (SIM_TargetedModule* weapon : escort_->targetedModules)
    {
        escortCannon = weapon->playerSelectable ? weapon : escortCannon;
    }
    ASSERT_NE(escortCannon, nullptr);

    enum Target
    {
        kShip,
        kWeapon,
        kEmpty,
    };
    enum Click
    {
        kSingle,
        kDouble,
        kCtrl,
    };
    enum Weapons
    {
        kNone,    // no weapon picked
        kTheOne,  // the clicked cannon alone
        kItsType, // both of Anvil's cannons
    };
    struct Case
    {
        bool directControl;
        Target target;
        Click click;
        const char* ships;  // selected afterwards, in fleet order
        Weapons weapons;    // picked afterwards
        bool inspectsAnvil; // else no inspector is open
        bool showsCannon;   // its range rings and live statistics; else none
    };
    const Case cases[] = {
        // Without direct control a click only shows: the inspector, a weapon's rings.
        {false, kShip, kSingle, "", kNone, true, false},
        {false, kShip, kDouble, "", kNone, true, false},
        {false, kShip, kCtrl, "", kNone, true, false},
        {false, kWeapon, kSingle, "", kNone, true, true},
        {false, kWeapon, kDouble, "", kNone, true, true},
        {false, kWeapon, kCtrl, "", kNone, true, true},
        {false, kEmpty, kSingle, "", kNone, false, false},
        {false, kEmpty, kDouble, "", kNone, false, false},
        {false, kEmpty, kCtrl, "", kNone, false, false},
        // With it (the escort selected before each click): the ship alone, Ctrl adds it, a
        // double click takes every ship of its design on screen; a weapon is picked alone,
        // its type on a double click; the empty map drops everything.
        {true, kShip, kSingle, "Anvil", kNone, true, false},
        {true, kShip, kDouble, "Anvil Bastion", kNone, true, false},
        {true, kShip, kCtrl, "Anvil Escort", kNone, true, false},
        {true, kWeapon, kSingle, "", kTheOne, true, true},
        {true, kWeapon, kDouble, "", kItsType, true, true},
        {true, kWeapon, kCtrl, "", kTheOne, true, true},
        {true, kEmpty, kSingle, "", kNone, false, false},
        {true, kEmpty, kDouble, "", kNone, false, false},
        {true, kEmpty, kCtrl, "", kNone, false, false},
    };
    GUI_WindowManager& windows = GetWindowManager();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "direct control " << c.directControl << " target "
                                        << c.target << " click " << c.click);
        // Before: the escort inspected with its cannon's rings and statistics, and selected
        // when the player has direct control.
        battle.directControl = c.directControl;
        battle.GetPlayerFleet()->DeselectAll();
        escort_->selected = c.directControl;
        GUI_ShipInspector* before = GUI_ShipInspector::Create(*escort_);
        GetRangeOverlay().SetModule(escortCannon);
        GUI_BattleModuleStats::Open(*escortCannon, before->rect);
        windows.DeletePendingWindows();
        clock_ += 10000;

        const int x = c.target == kShip ? shipX : c.target == kWeapon ? weaponX : 850;
        const int y = c.target == kShip ? 300 : c.target == kWeapon ? weaponY : 560;
        Press(x, y, c.click == kCtrl);
        if (c.click == kDouble)
        {
            Press(x, y, false);
            ASSERT_TRUE(GetInput().IsDoubleClick());
        }
        windows.DeletePendingWindows();

        EXPECT_EQ(SelectedShips(battle), c.ships);
        for (SIM_Ship* ship : battle.GetPlayerFleet()->ships)
        {
            for (SIM_TargetedModule* weapon : ship->targetedModules)
            {
                const bool picked =
                    (c.weapons == kTheOne && weapon == cannon) ||
                    (c.weapons == kItsType && ship == anvil_ && weapon->type == cannon->type);
                EXPECT_EQ(weapon->selected, picked) << ship->name << " " << weapon->type->name;
            }
        }
        GUI_ShipInspector* inspector = GUI_ShipInspector::Live();
        EXPECT_EQ(inspector != nullptr && inspector->GetShip() == anvil_, c.inspectsAnvil);
        EXPECT_EQ(inspector == nullptr, !c.inspectsAnvil);
        EXPECT_EQ(GetRangeOverlay().GetModule(battle), c.showsCannon ? cannon : nullptr);
        const GUI_BattleModuleStats* stats = GUI_BattleModuleStats::Live();
        EXPECT_EQ(stats != nullptr ? stats->module : nullptr, c.showsCannon ? cannon : nullptr);
    }
}

// A weapon's live statistics read the battle's module: they close with the battle's windows,
// at once, not at the end of a frame the battle may no longer have.
TEST_F(BattleClickTest, AWeaponsStatisticsCloseWithTheBattlesWindows)
{
    ShowClickFleet();
    SIM_TargetedModule* weapon = anvil_->targetedModules.front();
    const GUI_ShipInspector* inspector = GUI_ShipInspector::Create(*anvil_);
    ASSERT_NE(inspector, nullptr);
    GUI_BattleModuleStats::Open(*weapon, inspector->rect);
    ASSERT_NE(GUI_BattleModuleStats::Live(), nullptr);
    GUI_BattleHud::CloseAll();
    EXPECT_EQ(GUI_BattleModuleStats::Live(), nullptr);
}
