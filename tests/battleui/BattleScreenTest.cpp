/*
 * Drives the battle screen and its helpers on the headless device and checks what they do to the
 * simulation, the camera, the sound and the pixels. A typical case builds a battle with
 * SetUpSkirmish, hands it to a screen with Show, advances it with RenderFrames or Step, and then
 * reads the battle or the screen back. The view hook is chosen before the battle is created, and a
 * screen has to be shown before frames can be rendered. Several cases fight the same battle twice,
 * drawn and undrawn, and compare the ends, so seed, frame length, speed flags and interventions
 * must match in both runs. The map, the options, the sound manager and the effect lists are
 * global, so cases set or clear what they depend on.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "BattleScreenFixture.h"

#include <cmath>
#include <set>

#include "battle/SIM_BattleSession.h"
#include "battle/SIM_TargetManager.h"
#include "battleui/GUI_DragSelect.h"
#include "gui/CInput.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_SoundBank.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_WindowManager.h"
#include "platform/KeyCodes.h"
#include "render/GUI_BeamRenderer.h"
#include "render/GUI_BlastGlare.h"
#include "render/GUI_ParticleConfig.h"
#include "render/GUI_ParticleEmmiter.h"
#include "render/GUI_ParticleEmmiterGroup.h"
#include "render/GUI_ShockWave.h"
#include "render/GUI_WarpEffect.h"

// Tests here work on a screen of their own, so the game's screen comes in just where a case shows
// the battle through the base class. The base TearDown closes this screen and takes its battle
// away while the member is still alive.
class BattleScreenTest : public BattleScreenFixture
{
protected:
    // Hides the base class's Show by name, so a case that wants the game's own screen must call
    // BattleScreenFixture::Show with the qualifier.
    void Show(SIM_Battle& battle) { BattleScreenFixture::Show(battle, screen_); }

    // GoogleTest builds a new fixture for each test, so speed, pause and clock changes made on
    // this screen do not reach the next one. The base class keeps a plain pointer to it from Show
    // until LeaveBattleScreen.
    GUI_BattleGUI screen_;
};

TEST_F(BattleScreenTest, SpeedKeysStepByTheStoredSpeedAndStopAtTheEnds)
{
    // Going up from 1.0: steps of 0.2 while the stored value is not above 2.0. The fifth
    // step stores just above 2.0, so the next takes 0.4.
    const float up[] = {1.2000000476837158f,
                        1.4000000953674316f,
                        1.6000001430511475f,
                        1.8000001907348633f,
                        2.000000238418579f,
                        2.4000003337860107f,
                        2.8000004291534424f,
                        3.200000524520874f,
                        3.6000006198883057f,
                        4.0f,
                        4.0f};
    // The tenth press would come to about 4.0000006, so the 4.0 there is already the upper limit
    // at work, and the eleventh shows that a further press stays on it.
    for (float expected : up)
    {
        screen_.OnKey(keycode::Equals);
        EXPECT_EQ(screen_.battleSpeed, expected);
    }
    // Checks the table itself: this literal must survive as a float above 2.0, or the jump to 2.4
    // after it would have no reason. The matching check after the downward loop does the same for
    // the value just below 2.0.
    EXPECT_GT(up[4], 2.0f);
    // Going down from 4.0, the fifth step stores just below 2.0 and the steps become 0.2.
    const float down[] = {3.5999999046325684f,
                          3.1999998092651367f,
                          2.799999713897705f,
                          2.3999996185302734f,
                          1.9999996423721313f,
                          1.7999995946884155f,
                          1.5999995470046997f,
                          1.3999994993209839f,
                          1.199999451637268f,
                          0.999999463558197f,
                          0.799999475479126f,
                          0.5999994874000549f,
                          0.3999994993209839f,
                          0.2f,
                          0.2f};
    // Even steps use the main minus key and odd ones the keypad's, so both bindings are covered by
    // one descent. The step from 0.3999995 would land just under 0.2 and is held at 0.2.
    for (std::size_t i = 0; i < std::size(down); ++i)
    {
        screen_.OnKey(i % 2 == 0 ? keycode::Minus : keycode::KeypadMinus);
        EXPECT_EQ(screen_.battleSpeed, down[i]) << "step " << i;
    }
    EXPECT_LT(down[4], 2.0f);
    // Paused, neither key changes anything.
    screen_.OnKey(keycode::P);
    ASSERT_TRUE(screen_.paused);
    screen_.OnKey(keycode::KeypadPlus);
    EXPECT_EQ(screen_.battleSpeed, 0.2f);
    // The press made during the pause is dropped, not saved up: one press after resuming gives
    // 0.4, where a remembered one would give 0.6.
    screen_.OnKey(keycode::P);
    screen_.OnKey(keycode::KeypadPlus);
    EXPECT_EQ(screen_.battleSpeed, 0.4f);
}

// Battle time is the elapsed time times the speed times 0.4. At speed 4.0 a frame of 16.7 ms
// therefore advances the clock by 26.72 ms, and at 0.2 a frame of 10 ms by 0.8 ms.
TEST_F(BattleScreenTest, TheClockRunsAtRealTimeTimesSpeedTimesPointFourAndStopsWhilePaused)
{
    struct Case
    {
        float speed, elapsed, expected;
    };
    const Case cases[] = {
        {1.0f, 16.7f, 6.68f}, {4.0f, 16.7f, 26.72f}, {0.2f, 10.0f, 0.8f}, {1.0f, 36.0f, 14.4f}};
    for (const Case& c : cases)
    {
        screen_.battleSpeed = c.speed;
        const float before = screen_.battleClock;
        screen_.ApplyElapsed(c.elapsed);
        EXPECT_NEAR(screen_.scaledFrameTime, c.expected, 1e-4);
        // The clock is checked by its growth, since it runs on from case to case. The tolerance is
        // wider than for the frame time because subtracting two accumulated floats loses digits.
        EXPECT_NEAR(screen_.battleClock - before, c.expected, 1e-3);
        // The frame step is the scaled frame time in units of 12 ms: the last case has 14.4 ms and
        // so a step of 1.2. The global copy has to agree with the screen's own value.
        EXPECT_FLOAT_EQ(screen_.frameStep, c.expected / 12.0f);
        EXPECT_FLOAT_EQ(GlobalFrameStep(), screen_.frameStep);
    }
    // The timer's own cap keeps a stalled frame at 36 ms.
    EXPECT_EQ(GTimer::kMaxElapsed, 36.0f);
    screen_.battleSpeed = 1.0f;
    // With a fixed frame time UpdateTiming adds a known amount instead of the time the test
    // machine happened to take, so the clock can be compared with a number.
    screen_.SetFixedFrameTime(kFrameMs);
    screen_.TogglePause();
    const float clock = screen_.battleClock;
    screen_.UpdateTiming();
    screen_.UpdateTiming();
    EXPECT_EQ(screen_.scaledFrameTime, 0.0f);
    EXPECT_EQ(screen_.Frame().frameTime, 0.0f);
    EXPECT_EQ(GlobalFrameStep(), 0.0f);
    EXPECT_EQ(screen_.battleClock, clock);
    screen_.TogglePause();
    EXPECT_EQ(GlobalFrameStep(), 1.0f) << "until the next frame computes it";
    screen_.UpdateTiming();
    // One frame of 16.667 ms at speed 1.0 adds about 6.667 ms. The two paused updates before it
    // must not be caught up, or the difference would be three times that.
    EXPECT_NEAR(screen_.battleClock - clock, kFrameMs * 0.4f, 1e-3);
}

TEST_F(BattleScreenTest, WheelForwardZoomsOutUnlessInverted)
{
    GUI_Map& map = GetBattleMap();
    map.Init(4000.0f, 3000.0f, 0.5f, "");
    // Zoom and target are set together so that the camera starts at rest. The checks read the
    // target, which carries the wheel's step of 0.1 at once, whatever the shown zoom does on the
    // way there.
    map.zoom = map.targetZoom = 1.0f;
    GetOptions().SetVariable("INVERTZOOM", 0.0f);
    screen_.WheelUp();
    EXPECT_FLOAT_EQ(map.targetZoom, 0.9f);
    screen_.WheelDown();
    EXPECT_FLOAT_EQ(map.targetZoom, 1.0f);
    GetOptions().SetVariable("INVERTZOOM", 1.0f);
    screen_.WheelUp();
    EXPECT_FLOAT_EQ(map.targetZoom, 1.1f);
    // The options are shared with the rest of the program, so the inversion is switched off again.
    // The checks above are EXPECTs, which do not leave the function, so a failed one still reaches
    // this line.
    GetOptions().SetVariable("INVERTZOOM", 0.0f);
}

// The repeat runs on real time and not on battle time. The 21 frames are 350 ms, which hold three
// whole intervals of 100 ms; at speed 1.0 the battle clock gains just 140 ms meanwhile, enough for
// one.
TEST_F(BattleScreenTest, HoldingPageUpRepeatsTheZoomStepEveryHundredMilliseconds)
{
    GUI_Map& map = GetBattleMap();
    map.Init(4000.0f, 3000.0f, 0.5f, "");
    map.zoom = map.targetZoom = 1.0f;
    screen_.SetFixedFrameTime(kFrameMs);
    // Feeds a key event straight to the keyboard object, without SDL's event queue, and then has
    // the input read its keyboard data, so that the key's state is current when the screen asks
    // for it.
    auto key = [](bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = SDL_SCANCODE_PAGEUP;
        GetInput().Keyboard()->HandleEvent(event);
        GetInput().GetKeyboardData();
    };
    key(true);
    ASSERT_TRUE(GetInput().IsKeyDown(keycode::PageUp));
    // OnKey stands for the first press and gives a zoom step of its own. The held state set above
    // is what makes the later UpdateTiming calls repeat it.
    screen_.OnKey(keycode::PageUp);          // the press itself
    for (int frame = 0; frame < 21; ++frame) // 350 ms
    {
        screen_.UpdateTiming();
    }
    key(false);
    // The screen notices the release on its next timing update. That update must clear the 50 ms
    // left over from the hold, so a later press starts counting from zero.
    screen_.UpdateTiming();
    EXPECT_FLOAT_EQ(map.targetZoom, 1.4f) << "one step from the press, three repeats";
    EXPECT_EQ(screen_.zoomKeyMs, 0.0f);
}

TEST_F(BattleScreenTest, EscapeAsksTheQuitQuestionPausedAndNoResumes)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    screen_.OnKey(keycode::Escape);
    ASSERT_NE(GUI_ConfirmDialog::Live(), nullptr);
    EXPECT_TRUE(screen_.paused);
    EXPECT_TRUE(GUI_ConfirmDialog::BattleQuestion());
    // Answers through the handler itself, without a click on the dialog. It has to do both things:
    // let the battle run again and leave no live question behind.
    OnConfirmNo(0);
    EXPECT_FALSE(screen_.paused);
    EXPECT_EQ(GUI_ConfirmDialog::Live(), nullptr);
}

// Two layers are told apart here. The shown layer decides which draw list a ship is in and is 0 or
// 2 for a fighter and 1 for other ships, while the draw layer is fixed by the kind of ship and
// does not follow it.
TEST_F(BattleScreenTest, FightersLieHalfUnderAndHalfOverTheCapitalShips)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    int fighters = 0;
    int under = 0;
    std::size_t listed = 0;
    // The lists together must be as long as the list of ships, and the loop below finds each ship
    // in the list of its own shown layer. Taken together this rules out both a missing ship and
    // one listed twice.
    for (int layer = 0; layer < 3; ++layer)
    {
        listed += GetShipDrawLists().Layer(layer).size();
    }
    EXPECT_EQ(listed, battle.AllShips().size()) << "every ship in exactly one list";
    for (SIM_Ship* ship : battle.AllShips())
    {
        GUI_Ship* drawn = Drawn(*ship);
        ASSERT_NE(drawn, nullptr);
        const auto& list = GetShipDrawLists().Layer(drawn->GetShownLayer());
        EXPECT_NE(std::find(list.begin(), list.end(), drawn), list.end());
        if (ship->IsFighter())
        {
            ++fighters;
            EXPECT_NE(drawn->GetShownLayer(), 1);
            under += drawn->GetShownLayer() == 0 ? 1 : 0;
            EXPECT_EQ(drawn->GetDrawLayer(), 0) << "the simulation's pass order is unchanged";
        }
        else
        {
            EXPECT_EQ(drawn->GetShownLayer(), 1);
            EXPECT_EQ(drawn->GetDrawLayer(), 1);
        }
    }
    ASSERT_GE(fighters, 6);
    EXPECT_GT(under, 0);
    EXPECT_LT(under, fighters);
    // A wanted change waits while another ship overlaps, and happens once clear.
    SIM_Ship* fighter = nullptr;
    for (SIM_Ship* ship : battle.AllShips())
    {
        if (ship->IsFighter())
        {
            fighter = ship;
            break;
        }
    }
    ASSERT_NE(fighter, nullptr);
    GUI_Ship& drawn = *Drawn(*fighter);
    // Any ship but the fighter will do as the obstacle: the first in the battle, or the last when
    // the first is the fighter itself.
    SIM_Ship* other = battle.ShipsInBattle().front() == fighter ? battle.ShipsInBattle().back()
                                                                : battle.ShipsInBattle().front();
    const int before = drawn.GetShownLayer();
    // Maps 0 to 2 and 2 to 0, so the wanted layer is the opposite side of the capital ships and
    // not their own layer 1.
    drawn.wantedDrawLayer = 2 - before;
    // The fighter has to be on the screen for the overlap to matter, because a ship out of view
    // changes layer at once, as the second half of this check shows.
    GetBattleMap().CentreOn(fighter->x, fighter->y);
    const float oldX = other->x;
    const float oldY = other->y;
    other->x = fighter->x + 1.0f;
    other->y = fighter->y;
    drawn.UpdateDrawLayer();
    EXPECT_EQ(drawn.GetShownLayer(), before);
    other->x = oldX;
    other->y = oldY;
    fighter->x = -5000.0f; // far off screen: changes at once
    drawn.UpdateDrawLayer();
    EXPECT_EQ(drawn.GetShownLayer(), 2 - before);
}

TEST_F(BattleScreenTest, AClickPicksTheNearestShipUnderTheMouse)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    battle.directControl = true; // only then does a click select
    Show(battle);
    RenderFrames(150); // the player's ships have warped in (at most 800 ms)
    SIM_Ship* ship = FirstOfClass(battle.GetPlayerFleet(), SIM_ShipClass::FRIGATE);
    ASSERT_NE(ship, nullptr);
    ASSERT_EQ(ship->state, SIM_ShipState::ACTIVE);
    GetBattleMap().CentreOn(ship->x, ship->y);
    // A frame is rendered after the camera move and before the screen position is read, so that
    // position, radius and mouse all refer to the same view.
    RenderFrames(1);
    GUI_Ship& drawn = *Drawn(*ship);
    // The pick circle is wider than the ship's screen radius by the square root of two. A ship of
    // width 20 at zoom 1 has a screen radius of 20 pixels and can be picked up to about 28.3; one
    // pixel inside must hit and one outside must miss.
    const float r = ship->width * GetBattleMap().zoom * std::sqrt(2.0f);
    EXPECT_TRUE(drawn.IsUnderMouse(drawn.ScreenX() + r - 1.0f, drawn.ScreenY()));
    EXPECT_FALSE(drawn.IsUnderMouse(drawn.ScreenX() + r + 1.0f, drawn.ScreenY()));
    EXPECT_FLOAT_EQ(drawn.GetPickRadius(), r);
    EXPECT_FLOAT_EQ(drawn.GetScreenRadius(), ship->width * GetBattleMap().zoom);

    MoveMouse(static_cast<int>(drawn.ScreenX()), static_cast<int>(drawn.ScreenY()));
    screen_.SelectAtMouse();
    EXPECT_TRUE(ship->selected);
    for (SIM_Ship* other : battle.GetPlayerFleet()->ships)
    {
        if (other != ship)
        {
            EXPECT_FALSE(other->selected) << other->name;
        }
    }
    // Nothing under the mouse: the selection is dropped and the camera stops following.
    MoveMouse(1, 1);
    GetBattleMap().CentreOn(0.0f, 0.0f);
    RenderFrames(1);
    // The mode is set to a non-zero value first, so the zero found afterwards is the work of the
    // empty click and not the starting state.
    screen_.cameraMode = 1;
    screen_.SelectAtMouse();
    EXPECT_FALSE(ship->selected);
    EXPECT_EQ(screen_.cameraMode, 0);
}

// With direct control a right click within half an enemy's screen radius of its centre
// attacks it; farther out, though still on its hull, the selected ships move there.
TEST_F(BattleScreenTest, ARightClickNearAnEnemysCentreAttacksItFartherOutMoves)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    battle.directControl = true;
    Show(battle);
    RenderFrames(150);
    SIM_Ship* own = FirstOfClass(battle.GetPlayerFleet(), SIM_ShipClass::FRIGATE);
    SIM_Ship* enemy = FirstOfClass(battle.GetEnemyFleet(), SIM_ShipClass::CRUISER);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(enemy, nullptr);
    battle.GetPlayerFleet()->DeselectAll();
    // With a single ship selected a right click gives one order, which lets the loop count the
    // orders and name the ship that received it.
    own->selected = true;
    struct Case
    {
        float shareOfHalfRadius; // how far right of the enemy's centre, in half screen radii
        SIM_BattleOrder::Kind kind;
    };
    const Case cases[] = {
        {0.0f, SIM_BattleOrder::Kind::FIRE},
        {0.8f, SIM_BattleOrder::Kind::FIRE},
        {1.2f, SIM_BattleOrder::Kind::MOVE},
    };
    for (const Case& c : cases)
    {
        // The battle goes on between the cases and the enemy may have moved, so the camera is
        // centred on it again and the screen position read afresh each time.
        GetBattleMap().CentreOn(enemy->x, enemy->y);
        RenderFrames(1);
        GUI_Ship& drawn = *Drawn(*enemy);
        // Width times zoom is the screen radius, so this is the distance at which attack turns
        // into move. With a radius of 40 pixels the limit is 20: the case 0.8 clicks 16 pixels out
        // and attacks, the case 1.2 clicks 24 pixels out, still on the hull, and moves.
        const float half = enemy->width * GetBattleMap().zoom / 2.0f;
        // Mouse positions are whole pixels, so rounding can shift the click by half a pixel. Above
        // 10 pixels the cases 0.8 and 1.2 lie more than 2 pixels from the limit, and rounding
        // cannot push them across it.
        ASSERT_GT(half, 10.0f);
        const int x = static_cast<int>(std::lround(drawn.ScreenX() + c.shareOfHalfRadius * half));
        MoveMouse(x, static_cast<int>(std::lround(drawn.ScreenY())));
        ASSERT_TRUE(drawn.IsUnderMouse(static_cast<float>(x), drawn.ScreenY()));
        const std::size_t before = battle.OrdersGiven().size();
        screen_.RightClick();
        // The order is counted after a frame has been rendered, because orders go into the battle
        // as inputs of the frame that is stepped.
        RenderFrames(1);
        ASSERT_EQ(battle.OrdersGiven().size(), before + 1) << c.shareOfHalfRadius;
        const SIM_BattleOrder& order = battle.OrdersGiven().back().order;
        EXPECT_EQ(order.kind, c.kind) << c.shareOfHalfRadius;
        EXPECT_EQ(order.ship, own->GetHandle());
        if (c.kind == SIM_BattleOrder::Kind::FIRE)
        {
            EXPECT_EQ(order.target, enemy->GetHandle()) << c.shareOfHalfRadius;
        }
    }
}

TEST_F(BattleScreenTest, AWonOrLostBattleStopsTheMusicAndPlaysItsTuneOnceARetreatNone)
{
    struct Case
    {
        SIM_BattleResult result;
        const char* tune; // null: none
    };
    const Case cases[] = {
        {SIM_BattleResult::VICTORY, "data/sounds/music/victory.ogg"},
        {SIM_BattleResult::DEFEAT, "data/sounds/music/defeat.ogg"},
        {SIM_BattleResult::RETREAT, nullptr},
    };
    GUI_SoundManager& sound = GetSoundManager();
    GUI_SoundBank& interface = sound.GetBank(GUI_SoundManager::kInterfaceBank);
    // Counts the tune lines in the debug log. The log is not emptied between the cases, so each
    // case compares with the count taken just before its battle ends.
    const auto tunesLogged = [this]
    {
        const std::string log = DebugLogText();
        int n = 0;
        for (std::size_t at = log.find("Tune: "); at != std::string::npos;
             at = log.find("Tune: ", at + 1))
        {
            ++n;
        }
        return n;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.result));
        SIM_Battle& battle = SetUpSkirmish(true);
        BattleScreenFixture::Show(battle); // the game's own screen hears of the end
        RenderFrames(1);
        ASSERT_TRUE(sound.GetMusicChannel().IsPlaying()) << "the enemy race's music";
        const std::string music = sound.GetMusicName();
        // Silences the interface bank first, so that the channels counted after the end belong to
        // the tune alone.
        interface.Stop();
        const int logged = tunesLogged();
        switch (c.result)
        {
        case SIM_BattleResult::VICTORY:
            battle.Victory();
            break;
        case SIM_BattleResult::DEFEAT:
            battle.Defeat();
            break;
        case SIM_BattleResult::RETREAT:
            // The result is set before the battle ends, so that whoever hears of the end already
            // finds a retreat.
            battle.result = SIM_BattleResult::RETREAT;
            battle.EndBattle();
            break;
        }
        ASSERT_EQ(battle.state, SIM_BattleState::ENDED);
        if (c.tune == nullptr)
        {
            EXPECT_TRUE(sound.GetMusicChannel().IsPlaying());
            EXPECT_EQ(sound.GetMusicName(), music);
            EXPECT_EQ(tunesLogged(), logged);
            EXPECT_EQ(interface.ChannelGroup().CountChannels(), 0);
        }
        else
        {
            EXPECT_FALSE(sound.GetMusicChannel().IsValid()) << "the music stopped";
            EXPECT_EQ(sound.GetMusicName(), "");
            EXPECT_EQ(tunesLogged(), logged + 1);
            EXPECT_NE(DebugLogText().find(std::string("Tune: ") + c.tune), std::string::npos);
            EXPECT_NE(interface.FindCachedSound(c.tune), nullptr);
            EXPECT_EQ(interface.ChannelGroup().CountChannels(), 1) << "the tune, once";
        }
        // The next round's SetUpSkirmish destroys this battle, so the screens must let go of it
        // first.
        LeaveBattleScreen();
    }
}

TEST_F(BattleScreenTest, ADragSelectsThePlayersShipsStrictlyInsideAndKeepsTheRest)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    const std::vector<SIM_Ship*>& ships = battle.GetPlayerFleet()->ships;
    ASSERT_GE(ships.size(), 3u);
    SIM_Ship& inside = *ships[0];
    SIM_Ship& edge = *ships[1];
    SIM_Ship& kept = *ships[2];
    inside.x = 500.0f;
    inside.y = 500.0f;
    edge.x = 400.0f; // on the rectangle's edge: not strictly inside
    edge.y = 500.0f;
    kept.x = 2000.0f;
    kept.y = 2000.0f;
    kept.selected = true;
    // The rectangle is in map coordinates and reports whether it selected a ship. The first ship
    // at (500, 500) lies inside 400 to 600, the second has x exactly 400 and fails the strict
    // comparison, and the third is far outside.
    EXPECT_TRUE(GUI_DragSelect::SelectShips(battle, GRect{400, 400, 600, 600}));
    EXPECT_TRUE(inside.selected);
    EXPECT_FALSE(edge.selected);
    EXPECT_TRUE(kept.selected) << "ships outside keep their selection";
    // An empty rectangle, or one over the enemy only, selects nothing.
    battle.GetPlayerFleet()->DeselectAll();
    SIM_Ship* enemy = battle.GetEnemyFleet()->ships.front();
    EXPECT_FALSE(GUI_DragSelect::SelectShips(
        battle, GRect{static_cast<int>(enemy->x) - 5, static_cast<int>(enemy->y) - 5,
                      static_cast<int>(enemy->x) + 5, static_cast<int>(enemy->y) + 5}));
    EXPECT_FALSE(enemy->selected);
    // The rectangle is ordered whichever way the mouse went.
    GUI_Map& map = GetBattleMap();
    // At zoom 1 a pixel is one map unit, so the expected edges are the view's corner plus the
    // mouse position. The drag starts at (600, 500) and ends at (100, 50), up and to the left, so
    // both axes have to be swapped.
    map.zoom = map.targetZoom = 1.0f;
    map.CentreOn(2000.0f, 1500.0f);
    MoveMouse(600, 500);
    GUI_DragSelect drag;
    drag.Begin();
    MoveMouse(100, 50);
    const GRect rect = drag.GetRect();
    EXPECT_EQ(rect.left, static_cast<int>(map.viewLeft + 100.0f));
    EXPECT_EQ(rect.right, static_cast<int>(map.viewLeft + 600.0f));
    EXPECT_EQ(rect.top, static_cast<int>(map.viewTop + 50.0f));
    EXPECT_EQ(rect.bottom, static_cast<int>(map.viewTop + 500.0f));
}

TEST_F(BattleScreenTest, TheDestructionSequenceFiresEveryStepAndEndsInDestroy)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    SIM_Ship* cruiser = FirstOfClass(battle.GetEnemyFleet(), SIM_ShipClass::CRUISER);
    ASSERT_NE(cruiser, nullptr);
    ASSERT_EQ(cruiser->state, SIM_ShipState::ACTIVE) << "the enemy stands in place";
    GUI_Ship* drawn = Drawn(*cruiser);
    ASSERT_NE(drawn, nullptr);
    ASSERT_FALSE(drawn->DestructionSteps().empty());
    const float lastStep = drawn->DestructionSteps().back().time;
    // The loop asks the battle for the ship by handle, which gives null once the ship is gone, so
    // an early removal ends the loop and fails the check after it.
    const SIM_Ship::Handle handle = cruiser->GetHandle();
    GetBattleMap().CentreOn(cruiser->x, cruiser->y);
    cruiser->BeginDestruction();
    EXPECT_EQ(cruiser->state, SIM_ShipState::DYING);
    SIM_BattleFrame frame;
    // The steps' explosion groups ride on the drawn ship; its reactor's glare stands alone.
    std::size_t mostExplosions = 0;
    // The glares are kept in a global list. It is emptied here so that the single glare counted at
    // the end must come from this ship.
    GUI_BlastGlare::DeleteAll();
    int frames = 0;
    while (battle.GetShip(handle) != nullptr &&
           battle.GetShip(handle)->state == SIM_ShipState::DYING && frames < 1000)
    {
        frame = frame.Next(kFrameMs, 1.0f);
        battle.Step(frame);
        // Explosion groups can come and go during the sequence, so the peak is kept; the number
        // left at the end would say little about how many had run at once.
        mostExplosions = std::max(mostExplosions, drawn->Children().size());
        ++frames;
    }
    SIM_Ship* after = battle.GetShip(handle);
    ASSERT_NE(after, nullptr) << "a destroyed ship stays until its removal";
    EXPECT_EQ(after->state, SIM_ShipState::DESTROYED);
    EXPECT_EQ(after->integrity, 0.0f);
    for (const GUI_Ship::DestructionStep& step : Drawn(*after)->DestructionSteps())
    {
        EXPECT_TRUE(step.fired) << step.type;
    }
    // The ship is destroyed on the first frame whose clock reaches the last step. The clock may
    // therefore pass that step, but by less than one frame.
    EXPECT_GE(Drawn(*after)->DestructionClock(), lastStep);
    EXPECT_LT(Drawn(*after)->DestructionClock(), lastStep + kFrameMs);
    EXPECT_GE(mostExplosions, 2u);
    ASSERT_EQ(GUI_BlastGlare::AllGlares().size(), 1u) << "the hull's one EXP_BLASTGLARE";
    // The glare's full size works out to the ship's width and the shock wave's to three widths: 90
    // and 270 for a ship 90 wide.
    EXPECT_FLOAT_EQ(GUI_BlastGlare::AllGlares().front()->FullSize(), 3.0f * after->width / 3.0f);
    ASSERT_EQ(GUI_ShockWave::AllShockWaves().size(), 1u) << "a cruiser's final blast";
    EXPECT_FLOAT_EQ(GUI_ShockWave::AllShockWaves().front()->size, 3.0f * after->width);
    EXPECT_FLOAT_EQ(GUI_ShockWave::AllShockWaves().front()->duration, 1000.0f);
}

TEST_F(BattleScreenTest, AWarpOutEndsRetreatedAndNeverActiveAgain)
{
    SIM_Battle& battle = SetUpSkirmish(true, "skirmish_outpost"); // enemy frigates
    SIM_Ship* ship = FirstOfClass(battle.GetEnemyFleet(), SIM_ShipClass::FRIGATE);
    ASSERT_NE(ship, nullptr);
    ship->LeaveBattlefield();
    ASSERT_EQ(ship->state, SIM_ShipState::WARPING);
    ASSERT_TRUE(Drawn(*ship)->Warp()->IsOut());
    SIM_BattleFrame frame;
    // The battle is stepped directly, without a screen. The limit of 300 frames, five seconds,
    // keeps a warp that does not finish from hanging the test; the state check after the loop then
    // fails.
    for (int i = 0; i < 300 && ship->state == SIM_ShipState::WARPING; ++i)
    {
        frame = frame.Next(kFrameMs, 1.0f);
        battle.Step(frame);
    }
    EXPECT_EQ(ship->state, SIM_ShipState::RETREATED);
    // A further second of frames is stepped because a ship brought back by a later update would
    // not show in the state read right after the warp.
    for (int i = 0; i < 60; ++i)
    {
        frame = frame.Next(kFrameMs, 1.0f);
        battle.Step(frame);
        EXPECT_NE(ship->state, SIM_ShipState::ACTIVE);
    }
}

TEST_F(BattleScreenTest, ADrawnBattleReachesTheSameDigestAsAnUndrawnOne)
{
    constexpr int kFrames = 900;
    constexpr int kDoomFrame = 240;
    // Drawn: the battle screen runs every frame on the offscreen device.
    SIM_Battle& drawnBattle = SetUpSkirmish(true);
    Show(drawnBattle);
    // Taken before the first frame, these are the settings the screen gives its frames. The
    // undrawn run starts from the same ones, so that the drawing is the one difference between the
    // runs.
    const SIM_BattleFrame flags = screen_.Frame();
    for (int i = 0; i < kFrames && drawnBattle.state == SIM_BattleState::FIGHTING; ++i)
    {
        // The ships are doomed before the frame with this index is stepped, cruiser first and then
        // frigate. The undrawn loop must keep the same frame and order, or the two battles part
        // ways.
        if (i == kDoomFrame)
        {
            // Dying ships: explosions, a break-up and the shockwaves' pushes.
            for (SIM_ShipClass c : {SIM_ShipClass::CRUISER, SIM_ShipClass::FRIGATE})
            {
                if (SIM_Ship* ship = FirstOfClass(drawnBattle.GetEnemyFleet(), c))
                {
                    ship->BeginDestruction();
                }
            }
        }
        RenderFrames(1);
    }
    const std::string drawn = Digest(drawnBattle, screen_.Frame().clock);
    EXPECT_GT(GetD3DEngine().TextureCount(), 0u);
    // The digest and the screen's clock are read before this, since leaving takes the battle from
    // the screen and the next set-up destroys it.
    LeaveBattleScreen();

    // Undrawn, with the same frames.
    SIM_Battle& headless = SetUpSkirmish(false);
    SIM_BattleFrame frame = flags;
    frame.clock = 0.0f;
    for (int i = 0; i < kFrames && headless.state == SIM_BattleState::FIGHTING; ++i)
    {
        if (i == kDoomFrame)
        {
            for (SIM_ShipClass c : {SIM_ShipClass::CRUISER, SIM_ShipClass::FRIGATE})
            {
                if (SIM_Ship* ship = FirstOfClass(headless.GetEnemyFleet(), c))
                {
                    ship->BeginDestruction();
                }
            }
        }
        // The same frame length and speed as on the screen. Positions depend on each step taken,
        // so a different division of the same total time could end elsewhere.
        frame = frame.Next(kFrameMs, 1.0f);
        headless.Step(frame);
    }
    const std::string undrawn = Digest(headless, frame.clock);
    EXPECT_EQ(drawn, undrawn);
    EXPECT_NE(drawn.find(" 4 "), std::string::npos) << "a ship was destroyed:\n" << drawn;
}

// The player takes a hand on the screen: an attack order for two ships, a move order for a
// third, then F. The orders are inputs of the frames the battle stepped, so the battle
// replays undrawn from its seed and its list of orders to the same end.
TEST_F(BattleScreenTest, OrdersGivenOnTheScreenReplayUndrawnFromTheSeedAndTheOrders)
{
    constexpr int kFrames = 900;
    SIM_Battle& drawnBattle = SetUpSkirmish(true);
    drawnBattle.directControl = true;
    Show(drawnBattle);
    const SIM_BattleFrame flags = screen_.Frame();
    std::vector<SIM_Ship*>& player = drawnBattle.GetPlayerFleet()->ships;
    ASSERT_GE(player.size(), 3u);
    for (int i = 0; i < kFrames && drawnBattle.state == SIM_BattleState::FIGHTING; ++i)
    {
        SIM_Fleet& fleet = *drawnBattle.GetPlayerFleet();
        // Frame 60 gives two attack orders, one for each selected ship, frame 200 one move order
        // and frame 600 one cancel. That makes the four orders checked below, with the move at
        // index 2 and the cancel at index 3.
        if (i == 60)
        {
            fleet.DeselectAll();
            player[0]->selected = true;
            player[1]->selected = true;
            // A target ship makes this an attack. The later call passes null for the ship and a
            // point on the map, which makes it a move.
            screen_.IssueOrder(drawnBattle.GetEnemyFleet()->ships.back(), 0.0f, 0.0f);
        }
        if (i == 200)
        {
            fleet.DeselectAll();
            player[2]->selected = true;
            screen_.IssueOrder(nullptr, 400.0f, 300.0f);
        }
        if (i == 600)
        {
            fleet.DeselectAll();
            player[0]->selected = true;
            screen_.OnKey(keycode::F);
        }
        RenderFrames(1);
    }
    const std::string drawn = Digest(drawnBattle, screen_.Frame().clock);
    // This has to be a copy: the list belongs to the drawn battle, which is destroyed when the
    // undrawn one is set up.
    const std::vector<SIM_GivenOrder> orders = drawnBattle.OrdersGiven();
    ASSERT_EQ(orders.size(), 4u);
    // The order is issued after frames 0 to 59 have been stepped and goes in with the next one, so
    // it carries the number 60.
    EXPECT_EQ(orders[0].frame, 60u);
    EXPECT_EQ(orders[0].order.kind, SIM_BattleOrder::Kind::FIRE);
    EXPECT_EQ(orders[2].order.kind, SIM_BattleOrder::Kind::MOVE);
    EXPECT_EQ(orders[3].order.kind, SIM_BattleOrder::Kind::CANCEL_FIRE);
    LeaveBattleScreen();

    SIM_Battle& headless = SetUpSkirmish(false);
    // The orders are handed over before the first step, so that each can take effect on the frame
    // it is stamped with.
    headless.ReplayOrders(orders);
    SIM_BattleFrame frame = flags;
    frame.clock = 0.0f;
    for (int i = 0; i < kFrames && headless.state == SIM_BattleState::FIGHTING; ++i)
    {
        frame = frame.Next(kFrameMs, 1.0f);
        headless.Step(frame);
    }
    EXPECT_EQ(Digest(headless, frame.clock), drawn);
    // The replayed battle keeps its own list of the orders it carried out. Equality here also
    // covers the frame numbers, which the digest does not print.
    EXPECT_EQ(headless.OrdersGiven(), orders);
}

// The fleets meet at once (the enemy set down close in front of the player), so lasers,
// lightning, point defence and the carrier's support beams all fire and are drawn.
TEST_F(BattleScreenTest, BeamsDrawnOverABattleChangeNothingInIt)
{
    constexpr int kFrames = 700;
    // Particle configurations of an earlier test hold texture handles its teardown deleted.
    GUI_ParticleEmmiterGroup::DeleteAll();
    DeleteParticleEffects();
    DeleteParticleConfigs();
    // Shifts the enemy fleet along x. Both battles get the same shift after set-up and before
    // their first frame, as it is part of the starting position that the comparison relies on.
    const auto closeIn = [](SIM_Battle& battle)
    {
        for (SIM_Ship* ship : battle.GetEnemyFleet()->ships)
        {
            ship->x -= 1900.0f;
        }
    };
    SIM_Battle& drawnBattle = SetUpSkirmish(true, "skirmish_nebula", 77);
    closeIn(drawnBattle);
    Show(drawnBattle);
    const SIM_BattleFrame flags = screen_.Frame();
    int beamQuads = 0;
    for (int i = 0; i < kFrames && drawnBattle.state == SIM_BattleState::FIGHTING; ++i)
    {
        RenderFrames(1);
        // The renderer reports the quads of its last frame, so they are summed frame by frame.
        // Without a count above zero the equal digests would say nothing about beams.
        beamQuads += GetBeamRenderer().LastQuadCount();
    }
    const std::string drawn = Digest(drawnBattle, screen_.Frame().clock);
    EXPECT_GT(beamQuads, 0) << "beams were drawn";
    screen_.Deactivate();

    SIM_Battle& headless = SetUpSkirmish(false, "skirmish_nebula", 77);
    closeIn(headless);
    SIM_BattleFrame frame = flags;
    frame.clock = 0.0f;
    for (int i = 0; i < kFrames && headless.state == SIM_BattleState::FIGHTING; ++i)
    {
        frame = frame.Next(kFrameMs, 1.0f);
        headless.Step(frame);
    }
    EXPECT_EQ(drawn, Digest(headless, frame.clock));
}

TEST_F(BattleScreenTest, ALongBattleStillHearsItsLateSounds)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    GUI_SoundManager& sound = GetSoundManager();
    // Each name gets its own number, so the entries are distinct and fill the table. The sound
    // asked about below is not among them, which means it is held back by the full table and not
    // as a repeat.
    for (int i = 0; i < GUI_SoundManager::kRecentSlots; ++i)
    {
        sound.RecordRecentSound(
            {"data/sounds/explosion_impact_frigate" + std::to_string(i) + ".ogg"});
    }
    const std::string late = "data/sounds/explosion_destruction_cruiser1.ogg";
    ASSERT_TRUE(sound.IsSoundThrottled(late)) << "every recent slot is taken";
    Show(battle);
    for (int i = 0; i < 60; ++i) // 400 ms of battle time
    {
        RenderFrames(1);
        sound.Update();
    }
    EXPECT_FALSE(sound.IsSoundThrottled(late));
    // The camera answers the sound layer's questions while the screen is shown.
    GetBattleMap().CentreOn(2000.0f, 1500.0f);
    EXPECT_FLOAT_EQ(sound.BattleView().centreX, GetBattleMap().centreX);
    LeaveBattleScreen();
    // Leaving the screen must take its hooks out of the sound layer, which would otherwise go on
    // asking a screen that shows no battle.
    EXPECT_FALSE(sound.Hooks().IsInstalled());
}

TEST_F(BattleScreenTest, TheScreenDrawsTheBackdropShipsAndEffects)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    RenderFrames(150);
    SIM_Ship* ship = FirstOfClass(battle.GetPlayerFleet(), SIM_ShipClass::FRIGATE);
    ASSERT_NE(ship, nullptr);
    GetBattleMap().CentreOn(ship->x, ship->y);
    screen_.gridShown = true;
    RenderFrames(1);
    // The hull covers the middle of the screen: its pixels are not the backdrop's.
    GUI_Ship& drawn = *Drawn(*ship);
    EXPECT_TRUE(drawn.HullSprite().IsOnScreen());
    EXPECT_NE(drawn.HullSprite().texture, nullptr);
    ASSERT_NE(drawn.HullSprite().texture->texture, nullptr) << "the hull's texture loaded";
    // The pixel position is fixed before the ship is moved away, because the drawn ship's own
    // screen position would move with it. Comparing the same pixel with and without the ship shows
    // that the hull was painted there.
    const int x = static_cast<int>(drawn.ScreenX());
    const int y = static_cast<int>(drawn.ScreenY());
    const uint32_t withShip = Pixel(x, y);
    ship->x = -10000.0f; // gone from the view
    RenderFrames(1);
    EXPECT_NE(Pixel(x, y), withShip);
    // The mask drops the alpha byte. Each frame starts on opaque black, so a pixel the backdrop
    // missed would come out as zero.
    EXPECT_NE(Pixel(5, 5) & 0x00FFFFFF, 0u) << "the backdrop fills the screen";
}

// The battle screen fights the game's kind of battle, a session's, drawn frame by frame: the
// outcome record it leaves is the one the same session set-up gives fought headless.
TEST_F(BattleScreenTest, ABattleFoughtOnTheScreenEndsWithTheHeadlessOutcome)
{
    constexpr std::uint32_t kSeed = 99;
    constexpr int kMaxFrames = 4000;
    scenario_ = testsupport::StarterData::FindScenario("skirmish_gauntlet");
    ASSERT_NE(scenario_, nullptr);
    // The set-up owns its fleet and is given away to Start, so each session needs a new one.
    // Building both here keeps the seed and the deployment the same.
    auto makeSetup = [&]
    {
        SIM_BattleSetup setup;
        setup.seed = kSeed;
        setup.playerFleet = std::make_unique<SIM_DeployedFleet>();
        EXPECT_TRUE(setup.playerFleet->Load("data/sample deployment/deployed.txt", nullptr, false));
        return setup;
    };

    // The view must be in place before the session starts and creates its ships, and the map must
    // know the scenario before the screen shows it. SetUpSkirmish, which keeps this order for
    // other cases, is not used here.
    BattleViewHook().Install(&view_);
    GetBattleMap().Init(*scenario_);
    SIM_BattleSession drawn;
    ASSERT_TRUE(drawn.Start(*scenario_, makeSetup()));
    Show(drawn.Battle());
    screen_.battleSpeed = GUI_BattleGUI::kMaxSpeed;
    screen_.ApplyBattleSpeed();
    // Read after the top speed has been applied, so that the headless run starts with the same
    // flags. Its limits below repeat the frame length and the speed.
    SIM_BattleFrame flags = screen_.Frame();
    for (int i = 0; i < kMaxFrames && drawn.Fighting(); ++i)
    {
        RenderFrames(1);
    }
    ASSERT_TRUE(drawn.Outcome().ended) << "the battle ended on the screen";
    const SIM_BattleOutcome onScreen = drawn.Outcome();
    LeaveBattleScreen();

    BattleViewHook().InstallNull();
    SIM_BattleSession headless;
    ASSERT_TRUE(headless.Start(*scenario_, makeSetup()));
    SIM_BattleSession::Limits limits;
    limits.frameMs = kFrameMs;
    limits.speed = GUI_BattleGUI::kMaxSpeed;
    flags.clock = 0.0f;
    headless.Run(flags, limits);
    ASSERT_TRUE(headless.Outcome().ended);
    EXPECT_EQ(onScreen, headless.Outcome());
    // Two empty records would also be equal, so the outcome has to list ships for the comparison
    // to mean something.
    EXPECT_FALSE(onScreen.ships.empty());
}

namespace
{
// Tests the ship's centre in map coordinates, with the edges counted as inside. Part of the hull
// may still lie outside the view.
bool InView(const GUI_Map& map, const SIM_Ship& ship)
{
    return ship.x >= map.viewLeft && ship.x <= map.viewRight && ship.y >= map.viewTop &&
           ship.y <= map.viewBottom;
}
} // namespace

// The battle opens on the player's fleet, and as long as the player leaves the camera alone it
// keeps the player's ships still fighting in view wherever the fight goes; once the player
// moves or zooms it, it is the player's.
TEST_F(BattleScreenTest, TheCameraKeepsTheFightInViewUntilThePlayerTakesIt)
{
    for (const char* scenario : {"skirmish_convoy", "skirmish_deepfield", "skirmish_outpost"})
    {
        SCOPED_TRACE(scenario);
        SIM_Battle& battle = SetUpSkirmish(true, scenario);
        Show(battle);
        const GUI_Map& map = GetBattleMap();
        // No frame has been rendered yet, so it is showing the battle that must already have
        // framed the fleet.
        for (SIM_Ship* ship : battle.GetPlayerFleet()->ships)
        {
            EXPECT_TRUE(InView(map, *ship))
                << ship->x << "," << ship->y << " not in " << map.viewLeft << ".." << map.viewRight
                << " x " << map.viewTop << ".." << map.viewBottom;
        }
        // The fight drifts to the far corner of the field.
        for (SIM_Ship* ship : battle.AllShips())
        {
            // The remainders spread the ships over a patch of up to 160 by 180 units, so the
            // camera has a group to frame and not a single point. Ship 12 has the remainders 2 and
            // 5 and lands 380 from the right edge and 450 from the bottom.
            ship->x = map.mapWidth - 300.0f - static_cast<float>(ship->shipid % 5) * 40.0f;
            ship->y = map.mapHeight - 300.0f - static_cast<float>(ship->shipid % 7) * 30.0f;
        }
        RenderFrames(3);
        for (SIM_Ship* ship : battle.GetPlayerFleet()->ships)
        {
            if (!ship->IsOutOfPlay())
            {
                EXPECT_TRUE(InView(map, *ship)) << ship->x << "," << ship->y;
            }
        }
        // Keeping the fleet in view is no sweep of the camera: no motion blur, no streaks.
        EXPECT_EQ(map.cameraSpeed, 0.0f);
        LeaveBattleScreen();
    }
    // The player zooms in: the camera stays where the player put it.
    SIM_Battle& battle = SetUpSkirmish(true, "skirmish_deepfield");
    Show(battle);
    // Any zoom by the player counts as taking the camera. The frame rendered after it lets the
    // screen run once in that state before the ships are moved to the corner, where a camera still
    // following would bring them into view.
    GetBattleMap().ZoomIn();
    RenderFrames(1);
    for (SIM_Ship* ship : battle.AllShips())
    {
        ship->x = GetBattleMap().mapWidth - 200.0f;
        ship->y = GetBattleMap().mapHeight - 200.0f;
    }
    RenderFrames(1);
    EXPECT_TRUE(GetBattleMap().takenByPlayer);
    for (SIM_Ship* ship : battle.GetPlayerFleet()->ships)
        EXPECT_FALSE(InView(GetBattleMap(), *ship)) << "the camera followed them";
}
