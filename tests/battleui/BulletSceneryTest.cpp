#include <gtest/gtest.h>

#include "BattleScreenFixture.h"

#include <string>

#include "battle/SIM_BattleOrder.h"
#include "battle/SIM_Bullet.h"
#include "battle/SIM_BulletWeaponModule.h"
#include "battle/SIM_ModuleStats.h"
#include "render/GUI_AsteroidField.h"
#include "render/GUI_DebrisPool.h"
#include "render/GUI_EffectClock.h"

// Bullets against the scenery of a drawn skirmish on the convoy's asteroid belt, tested as the
// battle screen does in its spare time: the screen's rocks stop stray rounds and its settled
// debris breaks under any round, only when zoomed in.
class BulletSceneryTest : public BattleScreenFixture
{
protected:
    void TearDown() override
    {
        ResetDebrisPools();
        BattleScreenFixture::TearDown();
    }
    // Every bullet of the battle stops; one of the gun's slots flies from the world point, to
    // hit or not.
    SIM_Bullet& PlaceBullet(SIM_BulletWeaponModule& gun, float x, float y, bool toHit)
    {
        for (SIM_BulletWeaponModule* other : battle_->BulletWeapons())
        {
            for (SIM_Bullet& bullet : other->bullets)
            {
                bullet.active = false;
            }
        }
        SIM_Bullet& bullet = gun.bullets[3];
        gun.bulletHighWater = std::max(gun.bulletHighWater, 4);
        bullet.active = true;
        bullet.willHit = toHit;
        bullet.cosmetic = false;
        bullet.targetShip = battle_->GetEnemyFleet()->ships.front();
        bullet.travelled = 0.0f;
        bullet.x = x;
        bullet.y = y;
        bullet.sine = 0.0f;
        bullet.cosine = 1.0f;
        return bullet;
    }
    static int StopsGiven(const SIM_Battle& battle)
    {
        int stops = 0;
        for (const SIM_GivenOrder& given : battle.OrdersGiven())
        {
            stops += given.order.kind == SIM_BattleOrder::Kind::STOP_BULLET ? 1 : 0;
        }
        return stops;
    }
};

TEST_F(BulletSceneryTest, ZoomedInTheRocksStopStrayRoundsAndDebrisBreaksUnderAnyRound)
{
    SIM_Battle& battle = SetUpSkirmish(true, "skirmish_convoy");
    GUI_BattleGUI& screen = Show(battle);
    RenderFrames(150);
    SIM_BulletWeaponModule* gun = nullptr;
    for (SIM_BulletWeaponModule* candidate : battle.BulletWeapons())
    {
        if (candidate->ship->fleet == battle.GetPlayerFleet() && !candidate->ship->outOfPlay)
        {
            gun = candidate;
            break;
        }
    }
    ASSERT_NE(gun, nullptr);
    GUI_Map& map = GetBattleMap();
    map.zoom = map.targetZoom = 2.0f;
    const float cx = gun->ship->x;
    const float cy = gun->ship->y;
    map.CentreOn(cx, cy);

    // A piece of debris settles left of the ship, a rock of the near band lies right of it.
    ResetDebrisPools();
    GUI_DebrisPool& pool = GetDebrisPools()[0];
    pool.SpawnPiece(4.0f, 0.0f, true, cx - 150.0f, cy, 0.0f, 0.0f, 0, 7);
    GetEffectClock().frameTime = 12.0f;
    for (int i = 0; i < 2000 && !pool.GetPiece(0).settled; ++i)
    {
        pool.Render();
    }
    ASSERT_TRUE(pool.GetPiece(0).settled);
    GUI_AsteroidField& field = GetAsteroidField();
    ASSERT_GT(field.ForegroundCount(), 0) << "the convoy crosses an asteroid belt";
    auto& rock = const_cast<GUI_AsteroidField::Asteroid&>(field.Asteroids().back());
    ASSERT_FALSE(rock.background);
    rock.worldX = cx + 150.0f;
    rock.worldY = cy;
    rock.size = 40.0f;
    rock.cullRadius = 60.0f;
    screen.TogglePause(); // nothing moves from here on
    RenderFrames(1);
    ASSERT_GT(rock.screenX, 0.0f);
    const float rockX = map.ToWorldX(rock.screenX);
    const float rockY = map.ToWorldY(rock.screenY);

    // A stray round on the rock, zoomed out to 1: nothing is tested.
    SIM_Bullet& stray = PlaceBullet(*gun, rockX, rockY, false);
    map.zoom = 1.0f;
    EXPECT_FALSE(GUI_ProjectileRenderer::CheckObstacleHits(battle));
    EXPECT_TRUE(stray.active);
    map.zoom = 2.0f;
    // Zoomed in: it ends on the rock, as no miss, and the stop is kept for a replay.
    const int misses = gun->stats->CountEvents(SIM_ModuleStats::MISSED);
    EXPECT_TRUE(GUI_ProjectileRenderer::CheckObstacleHits(battle));
    EXPECT_FALSE(stray.active);
    EXPECT_EQ(StopsGiven(battle), 1);
    EXPECT_EQ(gun->stats->CountEvents(SIM_ModuleStats::MISSED), misses);

    // A round on its way to hit flies past the rock.
    SIM_Bullet& aimed = PlaceBullet(*gun, rockX, rockY, true);
    EXPECT_FALSE(GUI_ProjectileRenderer::CheckObstacleHits(battle));
    EXPECT_TRUE(aimed.active);

    // The screen's spare time does the same once the last step counted a bullet in flight:
    // its turns alternate with topping up the explosions.
    SIM_Bullet& late = PlaceBullet(*gun, rockX, rockY, false);
    RenderFrames(1);
    ASSERT_GT(battle.GetLiveBulletCount(), 0);
    for (int turn = 0; turn < 2 && late.active; ++turn)
    {
        screen.RunIdleJob();
    }
    EXPECT_FALSE(late.active);
    EXPECT_EQ(StopsGiven(battle), 2);

    // Settled debris under any round breaks; the round flies on.
    GUI_3DWorldObject piece = pool.GetPiece(0);
    piece.Project();
    SIM_Bullet& through =
        PlaceBullet(*gun, map.ToWorldX(piece.screenX), map.ToWorldY(piece.screenY), true);
    EXPECT_TRUE(GUI_ProjectileRenderer::CheckObstacleHits(battle));
    EXPECT_FALSE(pool.GetPiece(0).alive);
    EXPECT_TRUE(through.active);
    EXPECT_EQ(StopsGiven(battle), 2);
    EXPECT_FALSE(GUI_ProjectileRenderer::CheckObstacleHits(battle)) << "the piece is gone";

    // Leaving the battle notes how many rounds the rocks stopped.
    LeaveBattleScreen();
    const std::string log = testsupport::ReadFile(UserRoot() + "/debug/debug.txt");
    EXPECT_NE(log.find("Stray rounds stopped on the screen's rocks: 2"), std::string::npos);
}
