#include "BattleTestSupport.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/SIM_BattleOrder.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_BulletWeaponModule.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_HeadlessBattleView.h"
#include "battle/SIM_KineticWeapon.h"
#include "battle/SIM_ModuleFactory.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_RadiationManager.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_ShipOrders.h"
#include "battle/SIM_TargetManager.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/MathFunctions.h"

namespace
{
// A frame of the given battle milliseconds.
SIM_BattleFrame Frame(float ms, float clock = 0.0f)
{
    SIM_BattleFrame frame;
    frame.frameTime = ms;
    frame.frameFactor = ms / 12.0f;
    frame.clock = clock;
    return frame;
}

int Shots(const SIM_TargetedModule& m)
{
    return m.stats->CountEvents(SIM_ModuleStats::SHOT_FIRED);
}
int Hits(const SIM_TargetedModule& m)
{
    return m.stats->CountEvents(SIM_ModuleStats::HIT);
}
int Misses(const SIM_TargetedModule& m)
{
    return m.stats->CountEvents(SIM_ModuleStats::MISSED);
}

template <class T> T* FindModule(SIM_Ship& ship)
{
    for (SIM_TargetedModule* module : ship.targetedModules)
    {
        if (T* found = dynamic_cast<T*>(module))
        {
            return found;
        }
    }
    return nullptr;
}

// Small battles of starter designs placed by hand, with the ships held in place: there is no
// ship AI to steer them yet, so the fleets are set up within weapon range of each other.
class WeaponTest : public BattleTestBase
{
protected:
    bool StartBattle(SIM_Battle& battle, std::uint32_t seed = 99)
    {
        scenario_ = testsupport::StarterData::FindScenario("skirmish_convoy");
        if (scenario_ == nullptr)
        {
            return false;
        }
        scenario_->generated = true; // the enemy fleet is the one given here
        battle.SetSeed(seed);
        if (!battle.Start(scenario_, &player_, &enemy_, false))
        {
            return false;
        }
        for (SIM_Ship* ship : battle.AllShips())
        {
            ship->state = SIM_ShipState::ACTIVE; // no warp-in to wait out
            ship->throttle = 0.0f;
            ship->speed = 0.0f;
        }
        return true;
    }
    // One enemy cruiser 400 units right of one player cruiser.
    bool StartDuel(SIM_Battle& battle, const char* playerDesign = "ai_kor_line",
                   const char* enemyDesign = "ai_fed_line", float gap = 400.0f)
    {
        player_.AddShip(testsupport::DeployedShip(playerDesign, 1, 1000.0f, 1000.0f, 90.0f));
        enemy_.AddShip(testsupport::DeployedShip(enemyDesign, 1, 1000.0f + gap, 1000.0f, 270.0f));
        return StartBattle(battle);
    }
    SIM_Ship& PlayerShip(SIM_Battle& battle, std::size_t i = 0)
    {
        return *battle.GetPlayerFleet()->ships.at(i);
    }
    SIM_Ship& EnemyShip(SIM_Battle& battle, std::size_t i = 0)
    {
        return *battle.GetEnemyFleet()->ships.at(i);
    }
    // A module type of its own, written to the user folder (freed with the test).
    SIM_ShipModuleType& MakeType(const std::string& name, const std::string& extra)
    {
        const std::string path = UserRoot() + "/" + name + ".txt";
        testsupport::WriteFile(path, "[config]\nname = " + name +
                                         "\nclassname = SIM_BulletWeaponModule\n"
                                         "slot_type = TURRET\nsize = CRUISER\n"
                                         "category = WEAPONS\nhitpoints = 50\nweight = 5\n"
                                         "max_range = 600\noptimum_range = 300\n"
                                         "tracking_speed = 5\ndamage = 10\nspeed = 9\n"
                                         "width = 3\nheight = 10\n" +
                                         extra);
        types_.push_back(std::make_unique<SIM_ShipModuleType>(path));
        return *types_.back();
    }
    // A module of that type put on the ship (owned by it), initialised as at set-up.
    template <class T> T& AddWeapon(SIM_Ship& ship, SIM_ShipModuleType& type)
    {
        auto module = std::make_unique<T>(type, &ship.GetOrders());
        T& added = *module;
        ship.AddModule(nullptr, std::move(module), true);
        added.Initialise();
        return added;
    }
    std::string DebugLog() const { return testsupport::ReadFile(UserRoot() + "/debug/debug.txt"); }

    std::vector<std::unique_ptr<SIM_ShipModuleType>> types_;
};

TEST_F(WeaponTest, StarterWeaponsAreBuiltAsTheirClasses)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(StartDuel(battle, "ai_kor_line", "ai_fed_line"));
    SIM_Ship& kor = PlayerShip(battle);
    int bullets = 0;
    for (SIM_TargetedModule* module : kor.targetedModules)
    {
        bullets += dynamic_cast<SIM_BulletWeaponModule*>(module) != nullptr ? 1 : 0;
        EXPECT_TRUE(module->IsTargetedModule());
    }
    EXPECT_EQ(bullets, 3); // three autocannons
    EXPECT_EQ(battle.BulletWeapons().size(), 5u);
    SIM_ShipModuleType* railgun = SIM_ShipModuleType::GetModuleType("cruiser_railgun", false);
    ASSERT_NE(railgun, nullptr);
    SIM_ModuleFactory::Built built = SIM_ModuleFactory::Create(*railgun, &kor.GetOrders());
    EXPECT_NE(dynamic_cast<SIM_KineticWeapon*>(built.module.get()), nullptr);
    EXPECT_TRUE(built.perFrame);
}

TEST_F(WeaponTest, ALongFrameFiresTheShotsItHeldAndDamageSlowsTheInterval)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(StartDuel(battle));
    // A salvo longer than the test keeps every interval at exactly 300.
    SIM_ShipModuleType& type =
        MakeType("steady_gun", "fire_interval = 300\nsalvo_size = 1000\nsalvo_interval = 300\n");
    auto& gun = AddWeapon<SIM_BulletWeaponModule>(PlayerShip(battle), type);
    gun.target = &EnemyShip(battle);
    gun.charge = 0.0f;
    gun.Update(Frame(1000.0f));
    EXPECT_EQ(Shots(gun), 3);
    EXPECT_FLOAT_EQ(gun.charge, 100.0f);

    // Half health doubles the interval: a 1000 ms frame holds one shot and keeps 400.
    gun.healthRatio = 0.5f;
    gun.charge = 0.0f;
    gun.stats->eventCodes.clear();
    gun.Update(Frame(1000.0f));
    EXPECT_EQ(Shots(gun), 1);
    EXPECT_FLOAT_EQ(gun.effectiveInterval, 600.0f);
    EXPECT_FLOAT_EQ(gun.charge, 400.0f);
    gun.healthRatio = 0.25f;
    gun.Update(Frame(1.0f));
    EXPECT_FLOAT_EQ(gun.effectiveInterval, 750.0f);
}

TEST_F(WeaponTest, ANonPositiveIntervalIsReportedAndNeverFires)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(StartDuel(battle));
    struct Case
    {
        const char* name;
        const char* items;
    };
    const Case cases[] = {
        {"stuck_gun_zero", "fire_interval = 0\n"},
        {"stuck_gun_missing", ""},
        {"stuck_gun_salvo", "fire_interval = 200\nsalvo_size = 3\nsalvo_interval = -5\n"},
    };
    for (const Case& c : cases)
    {
        auto& gun =
            AddWeapon<SIM_BulletWeaponModule>(PlayerShip(battle), MakeType(c.name, c.items));
        gun.target = &EnemyShip(battle);
        for (int i = 0; i < 50; ++i)
        {
            gun.Update(Frame(1000.0f));
        }
        EXPECT_EQ(Shots(gun), 0) << c.name;
        EXPECT_NE(DebugLog().find(std::string(c.name) + ": fire_interval or salvo_interval is 0"),
                  std::string::npos)
            << c.name;
    }
}

TEST_F(WeaponTest, TheRangeAnomalyStretchesMaximumAndOptimumButNotMinimum)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    player_.AddShip(testsupport::DeployedShip("ai_kor_line", 1, 1000.0f, 1000.0f, 90.0f));
    enemy_.AddShip(testsupport::DeployedShip("ai_fed_line", 1, 1400.0f, 1000.0f, 270.0f));
    scenario_ = testsupport::StarterData::FindScenario("skirmish_convoy");
    ASSERT_NE(scenario_, nullptr);
    scenario_->multipliers[static_cast<int>(SIM_AnomalyMultiplier::WEAPON_RANGE_MULTIPLIER)] = 1.5f;
    ASSERT_TRUE(StartBattle(battle));
    auto& gun = AddWeapon<SIM_BulletWeaponModule>(
        PlayerShip(battle), MakeType("far_gun", "fire_interval = 500\nmin_range = 100\n"));
    EXPECT_FLOAT_EQ(gun.maxRange, 900.0f);
    EXPECT_FLOAT_EQ(gun.maxRangeSq, 900.0f * 900.0f);
    EXPECT_FLOAT_EQ(gun.optimumRange, 450.0f);
    EXPECT_FLOAT_EQ(gun.minRange, 100.0f);
    EXPECT_FLOAT_EQ(gun.bullets[0].fadeStart, 900.0f);
    EXPECT_FLOAT_EQ(gun.bullets[0].maxTravel, 964.0f);
}

TEST_F(WeaponTest, SalvosRestAfterTheirLastShot)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(StartDuel(battle));
    auto& gun = AddWeapon<SIM_BulletWeaponModule>(
        PlayerShip(battle),
        MakeType("salvo_gun", "fire_interval = 100\nsalvo_size = 3\nsalvo_interval = 1000\n"));
    gun.target = &EnemyShip(battle);
    for (int shot = 1; shot <= 6; ++shot)
    {
        gun.Fire();
        if (shot % 3 != 0)
        {
            EXPECT_FLOAT_EQ(gun.shotInterval, 100.0f) << shot;
        }
        else
        {
            EXPECT_GE(gun.shotInterval, 800.0f) << shot;
            EXPECT_LE(gun.shotInterval, 1200.0f) << shot;
        }
    }
}

TEST_F(WeaponTest, RangeFactorAndHitChanceFollowTheirTables)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(StartDuel(battle));
    auto& gun = AddWeapon<SIM_BulletWeaponModule>(PlayerShip(battle),
                                                  MakeType("table_gun", "fire_interval = 500\n"));
    ASSERT_FLOAT_EQ(gun.optimumRange, 300.0f);
    ASSERT_FLOAT_EQ(gun.maxRange, 600.0f);
    const std::pair<float, float> ranges[] = {{0.0f, 0.5f},    {150.0f, 0.75f}, {300.0f, 1.0f},
                                              {450.0f, 0.75f}, {600.0f, 0.5f},  {900.0f, 0.5f}};
    for (const auto& [distance, factor] : ranges)
    {
        EXPECT_FLOAT_EQ(gun.GetRangeFactor(distance), factor) << distance;
    }
    gun.optimumRange = 0.0f;
    EXPECT_FLOAT_EQ(gun.GetRangeFactor(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(gun.GetRangeFactor(550.0f), 1.0f);

    SIM_Ship& victim = EnemyShip(battle);
    struct Case
    {
        float width;
        float speed;
        float tracking;
        float chance;
    };
    const Case cases[] = {
        {256.0f, 0.0f, 5.0f, 1.0f},          // a stationary wide ship is always hit
        {512.0f, 2.5f, 5.0f, 0.5f},          // width is capped at 256
        {128.0f, 0.0f, 5.0f, 0.75f},         // a smaller ship is harder
        {128.0f, 6.0f, 5.0f, 0.02f * 0.75f}, // faster than the turret tracks
        {0.0f, 1.0f, 4.0f, 0.5f * 0.75f},    // no width: half
    };
    for (const Case& c : cases)
    {
        victim.width = c.width;
        victim.speed = c.speed;
        gun.trackingSpeed = c.tracking;
        EXPECT_FLOAT_EQ(gun.GetHitChance(victim), c.chance) << c.width << " " << c.speed;
    }
}

TEST_F(WeaponTest, TargetChoiceFollowsRangeClassAndListOrder)
{
    // Two frigates and a cruiser in front of one kor escort.
    player_.AddShip(testsupport::DeployedShip("ai_kor_escort", 1, 1000.0f, 1000.0f, 90.0f));
    enemy_.AddShip(testsupport::DeployedShip("ai_fed_line", 1, 1200.0f, 1000.0f, 270.0f));
    enemy_.AddShip(testsupport::DeployedShip("ai_fed_escort", 2, 1250.0f, 1100.0f, 270.0f));
    enemy_.AddShip(testsupport::DeployedShip("ai_fed_escort", 3, 1250.0f, 900.0f, 270.0f));
    player_.Ships().front()->orders->AddOrder("ATTACK_FRIGATES", 0.8f, 500.0f);
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(StartBattle(battle));
    SIM_Ship& escort = PlayerShip(battle);
    auto* gun = FindModule<SIM_BulletWeaponModule>(escort);
    ASSERT_NE(gun, nullptr);
    SIM_Ship& cruiser = EnemyShip(battle, 0);
    SIM_Ship& frigateA = EnemyShip(battle, 1);
    SIM_Ship& frigateB = EnemyShip(battle, 2);
    // Equal frigates: the first in the enemy's list wins; the cruiser is filtered out.
    gun->classFilter = true;
    gun->AcquireTarget(0);
    EXPECT_EQ(gun->target, &frigateA);
    EXPECT_EQ(std::count(frigateA.attackers.begin(), frigateA.attackers.end(), &escort), 1);
    // Frigates out of range: pass 0 finds nothing, pass 1 takes any class.
    frigateA.x = frigateB.x = 5000.0f;
    gun->AcquireTarget(0);
    EXPECT_EQ(gun->target, nullptr);
    EXPECT_EQ(std::count(frigateA.attackers.begin(), frigateA.attackers.end(), &escort), 0);
    gun->AcquireTarget(1);
    EXPECT_EQ(gun->target, &cruiser);

    // A ship exactly at the maximum range is chosen but not fired at until it is closer.
    float mx = 0.0f;
    float my = 0.0f;
    gun->GetWorldPosition(mx, my);
    cruiser.x = mx + gun->maxRange;
    cruiser.y = my;
    gun->AcquireTarget(1);
    ASSERT_EQ(gun->target, &cruiser);
    gun->charge = 1e6f;
    gun->Update(Frame(10.0f));
    EXPECT_EQ(Shots(*gun), 0);
    cruiser.x -= 1.0f;
    gun->Update(Frame(10.0f));
    EXPECT_EQ(Shots(*gun), 1);

    // A minimum range of 300: 250 is too close, 350 is not (compared squared).
    gun->maxRange = 600.0f;
    gun->maxRangeSq = 600.0f * 600.0f;
    gun->minRange = 300.0f;
    gun->minRangeSq = 300.0f * 300.0f;
    for (const auto& [distance, fires] : {std::pair{250.0f, false}, std::pair{350.0f, true}})
    {
        cruiser.x = mx + distance;
        gun->stats->eventCodes.clear();
        gun->charge = 1e6f;
        gun->Update(Frame(10.0f));
        EXPECT_EQ(Shots(*gun), fires ? 1 : 0) << distance;
    }
}

TEST_F(WeaponTest, EveryWeaponOnATargetCountsAndOneTurningAwayTakesAllEntries)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(StartDuel(battle, "ai_kor_line", "ai_fed_line", 300.0f));
    SIM_Ship& kor = PlayerShip(battle);
    SIM_Ship& fed = EnemyShip(battle);
    std::vector<SIM_BulletWeaponModule*> guns;
    for (SIM_TargetedModule* module : kor.targetedModules)
    {
        if (auto* gun = dynamic_cast<SIM_BulletWeaponModule*>(module))
        {
            guns.push_back(gun);
            gun->AcquireTarget(1);
            EXPECT_EQ(gun->target, &fed);
        }
    }
    ASSERT_EQ(guns.size(), 3u);
    EXPECT_EQ(std::count(fed.attackers.begin(), fed.attackers.end(), &kor), 3);
    EXPECT_FLOAT_EQ(fed.threat, 3.0f * kor.strength / fed.strength);
    fed.x = 9000.0f;
    guns[0]->AcquireTarget(1);
    EXPECT_EQ(guns[0]->target, nullptr);
    EXPECT_EQ(std::count(fed.attackers.begin(), fed.attackers.end(), &kor), 0);
}

TEST_F(WeaponTest, AnOrderedTargetHoldsWhileInRange)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    player_.AddShip(testsupport::DeployedShip("ai_kor_line", 1, 1000.0f, 1000.0f, 90.0f));
    enemy_.AddShip(testsupport::DeployedShip("ai_fed_line", 1, 1300.0f, 1000.0f, 270.0f));
    enemy_.AddShip(testsupport::DeployedShip("ai_fed_escort", 2, 1300.0f, 1200.0f, 270.0f));
    ASSERT_TRUE(StartBattle(battle));
    auto* gun = FindModule<SIM_BulletWeaponModule>(PlayerShip(battle));
    ASSERT_NE(gun, nullptr);
    SIM_Ship& ordered = EnemyShip(battle, 1);
    gun->GetFireTargetManager().SetTargetShip(&ordered);
    gun->retargetTimer = 0.0f;
    gun->SlowUpdate(200.0f);
    EXPECT_EQ(gun->target, &ordered);
    EXPECT_FLOAT_EQ(gun->retargetTimer, 0.0f);
    // Out of range: dropped, and the automatic choice runs at once.
    ordered.x = 9000.0f;
    gun->SlowUpdate(200.0f);
    EXPECT_EQ(gun->target, &EnemyShip(battle, 0));
}

TEST_F(WeaponTest, FurtherTurretsFireStaggeredCosmeticRounds)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(StartDuel(battle, "ai_kor_line", "ai_fed_line", 300.0f));
    SIM_BulletWeaponModule* twin = nullptr;
    for (SIM_TargetedModule* module : PlayerShip(battle).targetedModules)
    {
        if (module->GetTurretCount() == 2)
        {
            twin = dynamic_cast<SIM_BulletWeaponModule*>(module);
        }
    }
    ASSERT_NE(twin, nullptr); // the cannon in the hull's twin turret
    twin->target = &EnemyShip(battle);
    twin->Update(Frame(1.0f));
    twin->Fire();
    ASSERT_EQ(twin->delayedShots.size(), 1u);
    EXPECT_FLOAT_EQ(twin->delayedShots[0].delay, twin->fireInterval / 2.0f);
    ASSERT_TRUE(twin->bullets[0].active);
    EXPECT_FALSE(twin->bullets[0].cosmetic);
    // Half an interval later the second turret fires a round that never hits.
    twin->ProcessDelayedShots(Frame(twin->fireInterval / 2.0f - 1.0f));
    EXPECT_FALSE(twin->bullets[1].active);
    twin->ProcessDelayedShots(Frame(2.0f));
    EXPECT_TRUE(twin->delayedShots.empty());
    ASSERT_TRUE(twin->bullets[1].active);
    EXPECT_TRUE(twin->bullets[1].cosmetic);
    EXPECT_FALSE(twin->bullets[1].willHit);
    EXPECT_FLOAT_EQ(twin->sinceFired[1], 0.0f);
    EXPECT_EQ(Shots(*twin), 1);
    // A delayed shot whose target changed is dropped.
    auto cosmetic = [&]
    {
        return std::count_if(twin->bullets.begin(), twin->bullets.end(),
                             [](const SIM_Bullet& b) { return b.active && b.cosmetic; });
    };
    twin->Fire();
    const auto before = cosmetic();
    twin->target = nullptr;
    twin->ProcessDelayedShots(Frame(twin->fireInterval));
    EXPECT_TRUE(twin->delayedShots.empty());
    EXPECT_EQ(cosmetic(), before);
}

// A bullet's flight, stepped by hand against a target held still.
class BulletTest : public WeaponTest
{
protected:
    void SetUp() override
    {
        WeaponTest::SetUp();
        player_.AddShip(testsupport::DeployedShip("ai_kor_escort", 1, 1000.0f, 1000.0f, 90.0f));
        enemy_.AddShip(testsupport::DeployedShip("ai_fed_line", 1, 1250.0f, 1000.0f, 270.0f));
        // Bystanders, out of the way until a test moves them.
        enemy_.AddShip(testsupport::DeployedShip("ai_fed_escort", 2, 3000.0f, 2500.0f, 270.0f));
        enemy_.AddShip(testsupport::DeployedShip("ai_fed_escort", 3, 3000.0f, 2800.0f, 270.0f));
        ASSERT_TRUE(StartBattle(battle_));
        gun_ = FindModule<SIM_BulletWeaponModule>(PlayerShip(battle_));
        ASSERT_NE(gun_, nullptr);
        target_ = &EnemyShip(battle_);
        gun_->target = target_;
        gun_->aimPoint = target_->NextDamagePoint();
        gun_->UpdateAimWorldPoint();
        gun_->Update(Frame(16.0f)); // the frame bullets take their first step in
    }
    // Steps the bullets until the one in slot 0 ends; returns the frames it flew.
    int Fly(SIM_Bullet& bullet, int limit = 2000)
    {
        int frames = 0;
        while (bullet.active && frames < limit)
        {
            gun_->UpdateLiveBullets(Frame(16.0f));
            ++frames;
        }
        return frames;
    }
    // Makes the target easy to hit (wide and still) or impossible to track.
    void SetTargetEasy(bool easy)
    {
        target_->width = easy ? 256.0f : 100.0f;
        target_->speed = easy ? 0.0f : 1000.0f;
    }

    SIM_BattleSession session_;

    SIM_Battle& battle_ = session_.Battle();
    SIM_BulletWeaponModule* gun_ = nullptr;
    SIM_Ship* target_ = nullptr;
};

TEST_F(BulletTest, AHomingBulletHitsItsPoint)
{
    SetTargetEasy(true);
    // No bubble in the way, and no shield to stop the round.
    target_->GetDrawnShip().SetShieldRaised(false);
    target_->shield->state = SIM_ShieldState::DOWN;
    const float before = target_->moduleHitPoints;
    float fx = 0.0f;
    float fy = 0.0f;
    gun_->GetWorldPosition(fx, fy);
    ASSERT_TRUE(gun_->FireBullet(true, fx, fy));
    SIM_Bullet& bullet = gun_->bullets[0];
    EXPECT_TRUE(bullet.willHit);
    EXPECT_TRUE(bullet.active);
    EXPECT_EQ(gun_->bulletHighWater, 1);
    // It turns towards the point as the target moves.
    target_->y += 30.0f;
    Fly(bullet);
    EXPECT_FALSE(bullet.active);
    EXPECT_EQ(Hits(*gun_), 1);
    EXPECT_EQ(Misses(*gun_), 0);
    float px = 0.0f;
    float py = 0.0f;
    target_->LocalToWorld(bullet.targetPoint->x, bullet.targetPoint->y, px, py);
    EXPECT_LT(Distance(bullet.x, bullet.y, px, py), 12.0f + bullet.speed * 16.0f / 12.0f);
    target_->RecalculateStats();
    EXPECT_LE(target_->moduleHitPoints, before);
}

TEST_F(BulletTest, ARaisedBubbleThatStopsTheShotTurnsTheBulletBackAndItFades)
{
    SetTargetEasy(true);
    ASSERT_TRUE(target_->hasShield);
    ASSERT_TRUE(target_->GetDrawnShip().IsShieldRaised());
    float fx = 0.0f;
    float fy = 0.0f;
    gun_->GetWorldPosition(fx, fy);
    ASSERT_TRUE(gun_->FireBullet(true, fx, fy));
    SIM_Bullet& bullet = gun_->bullets[0];
    bullet.shieldPenetration = 0.0f; // the shield's resistance stops it
    const float radius = target_->GetDrawnShip().GetShieldRadius();
    while (bullet.active && bullet.willHit)
    {
        gun_->UpdateLiveBullets(Frame(16.0f));
    }
    ASSERT_TRUE(bullet.active);
    EXPECT_EQ(Hits(*gun_), 1); // the bubble took the hit
    // Met the bubble head on from the left: it flies back to the left, nearly at its end.
    EXPECT_LT(Distance(bullet.x, bullet.y, target_->x, target_->y), radius + 1.0f);
    EXPECT_NEAR(bullet.heading, 270.0f, 20.0f);
    EXPECT_FLOAT_EQ(bullet.travelled, bullet.fadeStart - 8.0f);
    gun_->UpdateLiveBullets(Frame(12.0f * 4.0f / bullet.speed)); // 4 units on
    EXPECT_FLOAT_EQ(bullet.alpha, 1.0f);
    gun_->UpdateLiveBullets(Frame(12.0f * 36.0f / bullet.speed)); // 32 past the fade start
    EXPECT_NEAR(bullet.alpha, 0.5f, 1e-3f);
    Fly(bullet);
    EXPECT_FALSE(bullet.active);
    EXPECT_EQ(Misses(*gun_), 1);
    // The shield's stop counts as ineffective, and so does the expiry.
    EXPECT_EQ(gun_->GetMissTally(*target_), 2);
}

struct GunInBubbleCase
{
    const char* name;
    float radii; // the gun's distance from the target's centre, in bubble radii
    bool stopped;
};

class GunInBubbleTest : public BulletTest, public ::testing::WithParamInterface<GunInBubbleCase>
{
};

// A gun inside the target's raised bubble (the ships overlap) shoots past the bubble onto the
// hull; one outside meets the bubble, which stops a round that cannot get through it.
TEST_P(GunInBubbleTest, OnlyAGunOutsideTheBubbleMeetsIt)
{
    const GunInBubbleCase& c = GetParam();
    SetTargetEasy(true);
    ASSERT_TRUE(target_->GetDrawnShip().IsShieldRaised());
    const float radius = target_->GetDrawnShip().GetShieldRadius();
    ASSERT_GT(radius, 1.0f);
    for (SIM_Bullet& bullet : gun_->bullets)
    {
        bullet.shieldPenetration = 0.0f; // the bubble stops any round that meets it
    }
    const int taken = target_->combatStats.hitsTaken;
    ASSERT_TRUE(gun_->FireBullet(true, target_->x - c.radii * radius, target_->y));
    SIM_Bullet& bullet = gun_->bullets[0];
    ASSERT_TRUE(bullet.willHit);
    while (bullet.active && bullet.willHit)
    {
        gun_->UpdateLiveBullets(Frame(16.0f));
    }
    EXPECT_EQ(Hits(*gun_), 1);
    EXPECT_EQ(target_->combatStats.hitsTaken, taken + 1);
    EXPECT_EQ(target_->combatStats.hitsStoppedByOwnShieldResistance, c.stopped ? 1 : 0);
    // A stopped round flies back; one that got to the hull ends there.
    EXPECT_EQ(bullet.active, c.stopped);
}

INSTANTIATE_TEST_SUITE_P(Distances, GunInBubbleTest,
                         ::testing::Values(GunInBubbleCase{"NearTheCentre", 0.3f, false},
                                           GunInBubbleCase{"NearTheEdge", 0.8f, false},
                                           GunInBubbleCase{"Outside", 1.2f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletTest, AMissFliesStraightFadesAndCountsOnlyWhenAimed)
{
    SetTargetEasy(false);
    float fx = 0.0f;
    float fy = 0.0f;
    gun_->GetWorldPosition(fx, fy);
    ASSERT_TRUE(gun_->FireBullet(true, fx, fy));
    SIM_Bullet& bullet = gun_->bullets[0];
    ASSERT_FALSE(bullet.willHit); // a chance of 1.5% fails with this seed
    const float heading = bullet.heading;
    Fly(bullet);
    EXPECT_FLOAT_EQ(bullet.heading, heading);
    EXPECT_FLOAT_EQ(bullet.alpha, 0.0f);
    EXPECT_GT(bullet.travelled, bullet.maxTravel);
    EXPECT_EQ(Misses(*gun_), 1);
    EXPECT_EQ(Hits(*gun_), 0);
    EXPECT_EQ(gun_->GetMissTally(*target_), 1);
    // A cosmetic bullet of a further turret never hits and books nothing.
    SetTargetEasy(true);
    ASSERT_TRUE(gun_->FireBullet(false, fx, fy));
    EXPECT_FALSE(bullet.willHit);
    Fly(bullet);
    EXPECT_EQ(Misses(*gun_), 1);
    EXPECT_EQ(Hits(*gun_), 0);
}

TEST_F(BulletTest, The65thBulletIsDroppedWithAWarning)
{
    SetTargetEasy(true);
    for (SIM_Bullet& bullet : gun_->bullets)
    {
        bullet.active = true;
    }
    const int fired = Shots(*gun_);
    gun_->charge = 1e6f;
    gun_->Update(Frame(10.0f));
    EXPECT_EQ(Shots(*gun_), fired + 1); // counted as fired all the same
    EXPECT_NE(DebugLog().find("not enough bullets"), std::string::npos);
    EXPECT_EQ(gun_->bulletHighWater, 0);
    // The battle goes on.
    SIM_BattleFrame frame;
    StepFrames(session_, frame, 30);
}

TEST_F(BulletTest, FlakBurstsAroundTheAimPointWhateverBecameOfTheHit)
{
    SetTargetEasy(true);
    gun_->payload = SIM_BulletPayload::FLAK;
    gun_->flakRadius = 40.0f;
    gun_->flakScalar = 0.5f;
    // A second enemy beside the aim point and a third beyond the radius.
    SIM_Ship& nearby = EnemyShip(battle_, 1);
    SIM_Ship& faraway = EnemyShip(battle_, 2);
    for (const float gap : {30.0f, -45.0f})
    {
        SIM_Ship& ship = gap > 0.0f ? nearby : faraway;
        ship.x = gun_->aimWorldX;
        ship.y = gun_->aimWorldY + gap;
    }
    const int nearbyHits = nearby.combatStats.hitsTaken;
    const int farawayHits = faraway.combatStats.hitsTaken;
    const int targetHits = target_->combatStats.hitsTaken;
    float fx = 0.0f;
    float fy = 0.0f;
    gun_->GetWorldPosition(fx, fy);
    ASSERT_TRUE(gun_->FireBullet(true, fx, fy));
    SIM_Bullet& bullet = gun_->bullets[0];
    ASSERT_TRUE(bullet.willHit);
    bullet.shieldPenetration = 0.0f; // the bubble stops the round itself
    while (bullet.active && bullet.willHit)
    {
        gun_->UpdateLiveBullets(Frame(16.0f));
    }
    EXPECT_EQ(Hits(*gun_), 1);
    EXPECT_EQ(target_->combatStats.hitsTaken, targetHits + 1);
    EXPECT_EQ(target_->combatStats.hitsStoppedByOwnShieldResistance, 1);
    EXPECT_EQ(nearby.combatStats.hitsTaken, nearbyHits + 1);
    EXPECT_EQ(faraway.combatStats.hitsTaken, farawayHits);
}

TEST_F(BulletTest, RadiationNeedsAHullHit)
{
    SetTargetEasy(true);
    gun_->payload = SIM_BulletPayload::RADIATION;
    gun_->radiationDamage = 100.0f;
    gun_->radiationDecay = 0.5f;
    float fx = 0.0f;
    float fy = 0.0f;
    gun_->GetWorldPosition(fx, fy);
    // Stopped by the shield: no radiation.
    ASSERT_TRUE(gun_->FireBullet(true, fx, fy));
    gun_->bullets[0].shieldPenetration = 0.0f;
    Fly(gun_->bullets[0]);
    EXPECT_EQ(Hits(*gun_), 1);
    EXPECT_TRUE(target_->GetRadiationManager().Sources().empty());
    // Through the shield, and more than shield and armour can take: a source of 100 x 0.5.
    ASSERT_TRUE(gun_->FireBullet(true, fx, fy));
    SIM_Bullet& bullet = gun_->bullets[0];
    bullet.shieldPenetration = 1000.0f;
    bullet.armourPenetration = 1000.0f;
    bullet.damage = 5000.0f;
    Fly(bullet);
    EXPECT_EQ(Hits(*gun_), 2);
    ASSERT_EQ(target_->GetRadiationManager().Sources().size(), 1u);
    EXPECT_FLOAT_EQ(target_->GetRadiationManager().Sources()[0]->amount, 50.0f);
}

TEST_F(BulletTest, ADeletedTargetTakesItsBulletsAlong)
{
    SetTargetEasy(true);
    float fx = 0.0f;
    float fy = 0.0f;
    gun_->GetWorldPosition(fx, fy);
    ASSERT_TRUE(gun_->FireBullet(true, fx, fy));
    ASSERT_TRUE(gun_->FireBullet(false, fx, fy));
    battle_.DeleteShip(*target_);
    EXPECT_EQ(gun_->target, nullptr);
    EXPECT_FALSE(gun_->bullets[0].active);
    EXPECT_FALSE(gun_->bullets[1].active);
    SIM_BattleFrame frame;
    StepFrames(session_, frame, 60); // and the battle steps on
}

// The scenery a drawn battle would show, as the test sets it: whether the bullet is on the
// screen and what lies under it.
class SceneryView : public SIM_HeadlessBattleView
{
public:
    bool IsBulletOnScreen(const SIM_Bullet& bullet) override { return onScreen; }
    bool BulletHitsDebris(const SIM_Bullet& bullet) override
    {
        ++debrisTests;
        return debris;
    }
    bool BulletHitsAsteroid(const SIM_Bullet& bullet) override
    {
        ++asteroidTests;
        return asteroid;
    }
    bool onScreen = true;
    bool debris = false;
    bool asteroid = false;
    int debrisTests = 0;
    int asteroidTests = 0;
};

TEST_F(BulletTest, SceneryOnTheScreenStopsOnlyBulletsThatAreToMiss)
{
    struct Case
    {
        const char* name;
        bool toHit;
        bool onScreen;
        bool debris;
        bool asteroid;
        bool met;     // CheckObstacleHit's answer
        bool stopped; // the bullet ended there
        int asteroidTests;
    };
    const Case cases[] = {
        {"off the screen nothing is tested", false, false, true, true, false, false, 0},
        {"debris breaks and the bullet flies on", false, true, true, true, true, false, 0},
        {"a rock stops a bullet that is to miss", false, true, false, true, true, true, 1},
        {"a bullet that is to hit flies past rocks", true, true, false, true, false, false, 0},
        {"debris also meets a bullet that is to hit", true, true, true, false, true, false, 0},
        {"nothing under the bullet", false, true, false, false, false, false, 1},
    };
    float fx = 0.0f;
    float fy = 0.0f;
    gun_->GetWorldPosition(fx, fy);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SceneryView scenery;
        scenery.onScreen = c.onScreen;
        scenery.debris = c.debris;
        scenery.asteroid = c.asteroid;
        ScopedHook<SIM_BattleView> shown(BattleViewHook(), scenery);
        SetTargetEasy(c.toHit);
        for (SIM_Bullet& bullet : gun_->bullets)
        {
            bullet.active = false;
        }
        ASSERT_TRUE(gun_->FireBullet(true, fx, fy));
        SIM_Bullet& bullet = gun_->bullets[0];
        ASSERT_EQ(bullet.willHit, c.toHit);
        const int misses = Misses(*gun_);
        const int tally = gun_->GetMissTally(*target_);
        const std::size_t orders = battle_.OrdersGiven().size();

        EXPECT_EQ(bullet.CheckObstacleHit(), c.met);
        EXPECT_EQ(gun_->CheckObstacleHits(), c.met && !c.stopped);
        EXPECT_EQ(bullet.active, !c.stopped);
        EXPECT_EQ(scenery.asteroidTests, c.asteroidTests * (c.stopped ? 1 : 2));
        if (!c.stopped)
        {
            EXPECT_EQ(battle_.OrdersGiven().size(), orders);
            continue;
        }
        // The stop is kept as an input of the coming step, naming the gun and the slot.
        ASSERT_EQ(battle_.OrdersGiven().size(), orders + 1);
        const SIM_GivenOrder& given = battle_.OrdersGiven().back();
        EXPECT_EQ(given.frame, battle_.StepCount());
        EXPECT_EQ(given.order.kind, SIM_BattleOrder::Kind::STOP_BULLET);
        EXPECT_EQ(given.order.ship, PlayerShip(battle_).GetHandle());
        ASSERT_EQ(given.order.weapons.size(), 2u);
        EXPECT_EQ(PlayerShip(battle_).targetedModules.at(
                      static_cast<std::size_t>(given.order.weapons[0])),
                  gun_);
        EXPECT_EQ(given.order.weapons[1], 0);
        // It ends there and never counts as a miss, however long the flight would have been.
        Fly(bullet);
        EXPECT_EQ(Misses(*gun_), misses);
        EXPECT_EQ(gun_->GetMissTally(*target_), tally);
    }
    // An undrawn battle has no scenery: nothing is met, nothing is asked of anything.
    SetTargetEasy(false);
    ASSERT_TRUE(gun_->FireBullet(true, fx, fy));
    ASSERT_FALSE(gun_->bullets[0].willHit);
    EXPECT_FALSE(gun_->CheckObstacleHits());
    EXPECT_TRUE(gun_->bullets[0].active);
}

TEST_F(BulletTest, EachTurretsBlastTimeGrowsWithBattleTimeForTwoHundredMilliseconds)
{
    gun_->target = nullptr; // no new shot in the frames below
    // A turret that has not fired is past its blast's time, and stays there.
    gun_->sinceFired[0] = 1000.0f;
    gun_->Update(Frame(16.0f));
    EXPECT_FLOAT_EQ(gun_->sinceFired[0], 1000.0f);
    // A shot starts its turret's blast; every frame of the gun's own adds the frame's time
    // until the blast is over.
    gun_->sinceFired[0] = 0.0f;
    float expected = 0.0f;
    for (int i = 0; i < 20; ++i)
    {
        gun_->Update(Frame(16.0f));
        expected += expected <= SIM_BulletWeaponModule::kBlastMs ? 16.0f : 0.0f;
        ASSERT_FLOAT_EQ(gun_->sinceFired[0], expected) << i;
    }
    EXPECT_FLOAT_EQ(expected, 208.0f);
}

// A railgun put on a kor line cruiser, firing at a fed line cruiser 400 units away.
class KineticTest : public WeaponTest
{
protected:
    void SetUp() override
    {
        WeaponTest::SetUp();
        ASSERT_TRUE(StartDuel(battle_, "ai_kor_line", "ai_fed_line", 400.0f));
        SIM_ShipModuleType* railgun = SIM_ShipModuleType::GetModuleType("cruiser_railgun", false);
        ASSERT_NE(railgun, nullptr);
        gun_ = &AddWeapon<SIM_KineticWeapon>(PlayerShip(battle_), *railgun);
        target_ = &EnemyShip(battle_);
        gun_->target = target_;
        gun_->aimPoint = target_->NextDamagePoint();
        gun_->UpdateAimWorldPoint();
        gun_->GetWorldPosition(fx_, fy_);
    }
    SIM_BattleSession session_;
    SIM_Battle& battle_ = session_.Battle();
    SIM_KineticWeapon* gun_ = nullptr;
    SIM_Ship* target_ = nullptr;
    float fx_ = 0.0f;
    float fy_ = 0.0f;
};

TEST_F(KineticTest, AShellDeliversAfterItsFlightTime)
{
    target_->width = 256.0f; // a sure hit
    target_->speed = 0.0f;
    gun_->FireShell(true, fx_, fy_);
    const SIM_KineticShell& shell = gun_->shells[0];
    ASSERT_TRUE(shell.active);
    const float distance = Distance(fx_, fy_, gun_->aimWorldX, gun_->aimWorldY);
    EXPECT_FLOAT_EQ(shell.distance, distance);
    // Frames of 12 ms: the shell covers its speed each frame.
    const int frames = static_cast<int>(std::ceil(distance / gun_->speed));
    const int hitsBefore = target_->combatStats.hitsTaken;
    for (int i = 1; i < frames; ++i)
    {
        gun_->UpdateShells(Frame(12.0f));
        ASSERT_EQ(target_->combatStats.hitsTaken, hitsBefore) << i;
    }
    gun_->UpdateShells(Frame(12.0f));
    EXPECT_FALSE(shell.active);
    EXPECT_EQ(target_->combatStats.hitsTaken, hitsBefore + 1);
    EXPECT_EQ(Hits(*gun_), 1);
    EXPECT_EQ(Misses(*gun_), 0);
}

TEST_F(KineticTest, AMissIsBookedAtOnceAndAFifthShellIsDropped)
{
    target_->width = 100.0f;
    target_->speed = 1000.0f; // far too fast to track
    gun_->FireShell(true, fx_, fy_);
    EXPECT_EQ(Misses(*gun_), 1); // a chance of 1.5% fails with this seed
    EXPECT_EQ(gun_->GetMissTally(*target_), 1);
    for (const SIM_KineticShell& shell : gun_->shells)
    {
        EXPECT_FALSE(shell.active);
    }
    target_->width = 256.0f;
    target_->speed = 0.0f;
    for (int i = 0; i < 5; ++i)
    {
        gun_->FireShell(true, fx_, fy_);
    }
    for (const SIM_KineticShell& shell : gun_->shells)
    {
        EXPECT_TRUE(shell.active);
    }
    EXPECT_NE(DebugLog().find("Not enough shells"), std::string::npos);
    EXPECT_EQ(Misses(*gun_), 1);
    // Staggered turrets only sound: an unaimed shell never flies.
    for (SIM_KineticShell& shell : gun_->shells)
    {
        shell.active = false;
    }
    gun_->FireShell(false, fx_, fy_);
    for (const SIM_KineticShell& shell : gun_->shells)
    {
        EXPECT_FALSE(shell.active);
    }
}

TEST_F(KineticTest, TheFlashFramesToggleEveryThirtyMillisecondsAndAShotFadesOverOneInterval)
{
    // A gun that has not fired shows no flash.
    for (const float since : gun_->sinceFired)
    {
        EXPECT_GT(since, gun_->fireInterval);
    }
    EXPECT_EQ(gun_->flashFrame, (std::array<std::int32_t, 4>{0, 1, 0, 1}));
    // The frames toggle together once more than 30 ms of battle time have passed, whatever
    // the frame rate.
    struct Case
    {
        float frameMs;
        int frames;
        int toggles;
    };
    for (const Case c :
         {Case{10.0f, 12, 3}, Case{16.0f, 6, 3}, Case{35.0f, 3, 3}, Case{0.0f, 5, 0}})
    {
        gun_->flashFrameTimer = 0.0f;
        gun_->flashFrame = {0, 1, 0, 1};
        int toggles = 0;
        for (int i = 0; i < c.frames; ++i)
        {
            const std::int32_t before = gun_->flashFrame[0];
            gun_->AgeFlashes(c.frameMs);
            toggles += gun_->flashFrame[0] != before ? 1 : 0;
            EXPECT_EQ(gun_->flashFrame[1], 1 - gun_->flashFrame[0]);
        }
        EXPECT_EQ(toggles, c.toggles) << c.frameMs << " ms frames";
    }
    // The module's own frames keep the timer going.
    gun_->flashFrameTimer = 0.0f;
    gun_->flashFrame = {0, 1, 0, 1};
    gun_->target = nullptr;
    gun_->Update(Frame(20.0f));
    EXPECT_FLOAT_EQ(gun_->flashFrameTimer, 20.0f);
    gun_->Update(Frame(20.0f));
    EXPECT_FLOAT_EQ(gun_->flashFrameTimer, 0.0f);
    EXPECT_EQ(gun_->flashFrame[0], 1);

    // A shot: the flash starts at its turret, a streak is drawn for it, and its time grows
    // until one fire interval has passed.
    gun_->target = target_;
    gun_->Fire();
    EXPECT_FLOAT_EQ(gun_->sinceFired[0], 0.0f);
    EXPECT_FLOAT_EQ(gun_->flashFrameTimer, 0.0f);
    EXPECT_GE(gun_->streakVariant[0], 0);
    EXPECT_LT(gun_->streakVariant[0], SIM_KineticWeapon::kStreakVariants);
    gun_->AgeFlashes(gun_->fireInterval * 0.5f);
    EXPECT_FLOAT_EQ(gun_->sinceFired[0], gun_->fireInterval * 0.5f);
    gun_->AgeFlashes(gun_->fireInterval * 0.75f);
    const float over = gun_->sinceFired[0];
    EXPECT_GT(over, gun_->fireInterval);
    gun_->AgeFlashes(100.0f);
    EXPECT_FLOAT_EQ(gun_->sinceFired[0], over);
}

} // namespace

namespace
{
// Whole battles of armed starter designs. There is no ship AI yet to bring the fleets
// together, so they are set up facing each other within weapon range and hold their places.
// The korrath raiders and interceptors fight: autocannons are their weapons.
class ArmedBattleTest : public WeaponTest
{
protected:
    struct Side
    {
        int raiders = 0;
        int interceptors = 0; // fighters, in squadrons of up to four
    };
    // The player on the left, the enemy on the right, the lines 250 apart.
    void DeployArmed(SIM_DeployedFleet& fleet, const Side& side, float x, float angle)
    {
        int id = 1;
        float y = 900.0f;
        for (int i = 0; i < side.raiders; ++i, y += 120.0f)
        {
            fleet.AddShip(testsupport::DeployedShip("ai_kor_raider", id++, x, y, angle));
        }
        for (int left = side.interceptors; left > 0; left -= 4, y += 120.0f)
        {
            fleet.AddShip(testsupport::DeployedShip("ai_kor_interceptor", id++, x, y, angle,
                                                    std::min(left, 4)));
        }
        for (SIM_DeployedShip* record : fleet.Ships())
        {
            SIM_ShipOrders::ApplyDefaultOrders(*SIM_ShipDesign::GetDesign(record->design),
                                               *record->orders);
        }
    }
    // Runs the battle to its end (or the frame limit); returns the digest.
    std::string Fight(const Side& player, const Side& enemy, std::uint32_t seed,
                      SIM_BattleResult* result = nullptr, int* frames = nullptr)
    {
        player_.Clear();
        enemy_.Clear();
        DeployArmed(player_, player, 1800.0f, 90.0f);
        DeployArmed(enemy_, enemy, 2050.0f, 270.0f);
        SIM_BattleSession session;
        SIM_Battle& battle = session.Battle();
        if (!StartBattle(battle, seed))
        {
            ADD_FAILURE() << "no battle";
            return {};
        }
        SIM_BattleFrame frame;
        SIM_BattleSession::Limits limits;
        limits.maxFrames = 400000;
        const int n = session.Run(frame, limits, &HoldShips);
        if (result != nullptr)
        {
            *result = battle.result;
        }
        if (frames != nullptr)
        {
            *frames = n;
        }
        EXPECT_EQ(battle.state, SIM_BattleState::ENDED);
        int shots = 0;
        for (SIM_BulletWeaponModule* gun : battle.BulletWeapons())
        {
            shots += Shots(*gun);
        }
        EXPECT_GT(shots, 0);
        return FormatText("shots %d\n", shots) + Digest(battle, frame);
    }
};

TEST_F(ArmedBattleTest, OverwhelmingOddsWin)
{
    struct Case
    {
        Side player;
        Side enemy;
        SIM_BattleResult result;
    };
    const Case cases[] = {
        {{6, 8}, {1, 0}, SIM_BattleResult::VICTORY},
        {{1, 0}, {6, 8}, SIM_BattleResult::DEFEAT},
    };
    for (const Case& c : cases)
    {
        SIM_BattleResult result = SIM_BattleResult::RETREAT;
        int frames = 0;
        Fight(c.player, c.enemy, 11, &result, &frames);
        EXPECT_EQ(result, c.result) << c.player.raiders << " against " << c.enemy.raiders;
    }
}

// Run by the test below in a process of its own.
TEST_F(ArmedBattleTest, WriteDigest)
{
    const char* out = std::getenv("VELTRANE_ARMED_DIGEST");
    if (out == nullptr)
    {
        GTEST_SKIP() << "runs in the child process of AnArmedBattleEndsTheSameInEveryProcess";
    }
    testsupport::WriteFile(out, Fight({3, 4}, {2, 4}, 20261214));
}

TEST_F(ArmedBattleTest, AnArmedBattleEndsTheSameInEveryProcess)
{
    SIM_BattleResult result = SIM_BattleResult::RETREAT;
    const std::string first = Fight({3, 4}, {2, 4}, 20261214, &result);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(result, SIM_BattleResult::VICTORY);
    EXPECT_EQ(first, Fight({3, 4}, {2, 4}, 20261214));
    const std::string out = home_ / "armed_digest.txt";
    EXPECT_EQ(testsupport::RunSelf("--gtest_filter=ArmedBattleTest.WriteDigest",
                                   "VELTRANE_ARMED_DIGEST=" + out),
              0);
    EXPECT_EQ(testsupport::ReadFile(out), first);
}
} // namespace
