/*
 * Runs one battle from set-up to teardown. Start stores the scenario and fleets and calls Setup,
 * which seeds the random streams and builds both fleets. Step then advances one frame: orders,
 * missiles, ships, drawing, bullets, effects, messages, and last the test for an end. Victory and
 * Defeat meet in EndBattle, and OnLeaveBattle finishes with Reset. Orders are logged with their
 * step number, so a log can be fed back through ReplayOrders. Ships live in a slot pool, and one
 * deleted during a step stays there until the step is over.
 */
#include "battle/SIM_Battle.h"

#include "battle/SIM_MissileModule.h"

#include <algorithm>

#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleSetupHooks.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_BulletWeaponModule.h"
#include "battle/SIM_DecoyShip.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_KineticWeapon.h"
#include "battle/SIM_MissileModule.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_TacticalModule.h"
#include "battle/SIM_TargetManager.h"
#include "data/SIM_Scenario.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"
#include "platform/Clock.h"

SIM_Battle::SIM_Battle()
{
    // Ships built on a battle that was never set up (tests, tools) still draw from ready
    // streams; every set-up seeds them afresh.
    random_.Seed(0);
}

SIM_Battle::~SIM_Battle()
{
    Reset();
}

bool SIM_Battle::Start(SIM_Scenario* scenario, SIM_DeployedFleet* playerFleet,
                       SIM_DeployedFleet* enemyFleet, bool isCampaign)
{
    VLT_ASSERT(scenario != nullptr);
    VLT_ASSERT(playerFleet != nullptr);
    VLT_ASSERT(enemyFleet != nullptr);
    scenario_ = scenario;
    playerDeployedFleet = playerFleet;
    enemyDeployedFleet = enemyFleet;
    // A null among the three refuses the start before Setup, which dereferences them.
    if (scenario == nullptr || playerFleet == nullptr || enemyFleet == nullptr)
    {
        return false;
    }
    campaign = isCampaign;
    survival = scenario->GetType() == SIM_ScenarioType::SURVIVAL;
    if (survival)
    {
        // The waves are read before Setup, which may ask survival_ for the current wave's path.
        survival_.LoadWaves(scenario->filePath);
    }
    Setup();
    return true;
}

void SIM_Battle::Setup()
{
    SIM_BattleSetupHooks& screens = BattleSetupHook().Get();
    if (setupDone)
    {
        Reset();
    }
    screens.BeginLoading(campaign, *scenario_);
    // The battle's random streams are seeded afresh for every battle; the looks-only
    // generator takes the same seed without a draw from them.
    const std::uint32_t seed = seed_ ? *seed_ : platform::MillisecondClock();
    random_.Seed(seed);
    looksRandom_.Seed(seed);
    VLT_ASSERT(scenario_ != nullptr);
    state = SIM_BattleState::FIGHTING;
    result = SIM_BattleResult::DEFEAT;
    pointsEarned = 0;
    clock_ = 0.0f;
    frameFactor_ = 0.0f;
    stepCount_ = 0;
    // The log and the replay are both emptied here, so orders handed to ReplayOrders before Start
    // are lost; call it afterwards.
    ordersGiven_.clear();
    replay_.clear();
    replayCursor_ = 0;
    scheduler_.ResetPhases();
    mapWidth = scenario_->mapsizex;
    mapHeight = scenario_->mapsizey;
    const std::int32_t w = TruncateToInt(mapWidth);
    const std::int32_t h = TruncateToInt(mapHeight);
    avoiders_.Layout(mapWidth, mapHeight);

    playerFleet_ = std::make_unique<SIM_Fleet>(*this);
    enemyFleet_ = std::make_unique<SIM_Fleet>(*this);
    playerFleet_->enemy = enemyFleet_.get();
    enemyFleet_->enemy = playerFleet_.get();
    // Left, top, right and bottom: a 1024 by 768 map gives the player 32 to 128 across and the
    // enemy 896 to 992, both from 32 to 736 down.
    playerFleet_->strip = {32, 32, 128, h - 32};
    enemyFleet_->strip = {w - 128, 32, w - 32, h - 32};
    BattleViewHook()->OnBattleSetUp(*this);
    screens.ShowProgress(0.1f);

    playerFleet_->CreateShips(*playerDeployedFleet, false);
    screens.ShowProgress(0.5f);
    // Generated scenarios and campaigns keep the enemy fleet handed to Start. Otherwise the
    // deployment file is loaded into that same object, which belongs to the caller.
    if (!scenario_->IsGenerated() && !campaign)
    {
        const std::string path =
            survival ? survival_.GetCurrentWavePath() : scenario_->GetAIDeploymentPath();
        enemyDeployedFleet->Load(path, scenario_, false);
    }
    screens.ShowProgress(0.6f);
    enemyFleet_->CreateShips(*enemyDeployedFleet, false);
    playerFleet_->UpdateClassesPresent();
    enemyFleet_->UpdateClassesPresent();
    screens.ShowProgress(0.7f);
    scheduler_.Rebuild();
    playerRace = playerFleet_->race;
    enemyRace = enemyFleet_->race;
    VLT_ASSERT(enemyRace != nullptr);
    screens.ShowProgress(0.9f);
    stats_.Clear();
    comms_.BeginBattle(seed);
    retreat_.retreating = false;
    retreat_.timer = 0.0f;
    setupDone = true;
    screens.FinishLoading();
    timeSinceLastKill = 0.0f;
    directControl = false;
    sampleAccumulator = 0.0f;
}

void SIM_Battle::Step(SIM_BattleFrame& frame)
{
    clock_ = frame.clock;
    frameFactor_ = frame.frameFactor;
    commsEnabled = frame.comms;
    stepping_ = true;
    // The player's orders first: a replay's due now, then the frame's.
    for (; replayCursor_ < replay_.size() && replay_[replayCursor_].frame <= stepCount_;
         ++replayCursor_)
    {
        if (replay_[replayCursor_].frame == stepCount_)
        {
            CarryOut(replay_[replayCursor_].order);
        }
    }
    for (const SIM_BattleOrder& order : frame.orders)
    {
        CarryOut(order);
    }
    frame.orders.clear();
    ++stepCount_;
    UpdateMissiles(frame);
    scheduler_.Update(frame);
    // The drawing pass: layer 0 (beneath the larger ships) first, each in creation order.
    for (int layer = 0; layer < 2; ++layer)
    {
        ships_.ForEach(
            [&](SIM_Ship& ship)
            {
                if (ship.drawLayer == layer)
                {
                    ship.GetDrawnShip().Render(frame);
                    // Limpets stuck to the ship follow it, drawn or not.
                    ship.UpdateAttachedLimpets(frame);
                }
            });
    }
    positionsSettled_ = false;
    UpdateBullets(frame);
    BattleViewHook()->UpdateEffects(*this, frame);
    comms_.Update(frame);
    // The score bars' values: a screen hands in those its bars last drew, a headless battle
    // refreshes them every frame.
    if (!frame.scoresFromBars)
    {
        frame.playerScore = playerFleet_ ? playerFleet_->GetStrengthFraction() : 0.0f;
        frame.enemyScore = enemyFleet_ && !survival ? enemyFleet_->GetStrengthFraction() : 0.0f;
    }
    Update(frame);
    // Cleared before the doomed ships go, so a DeleteShip call made from here on removes at once
    // instead of joining the list.
    stepping_ = false;
    positionsSettled_ = false;
    // Ships deleted during the step go now, when no list of them is being walked.
    std::vector<GSlotPool<SIM_Ship>::Handle> doomed = std::move(doomedShips_);
    doomedShips_.clear();
    for (GSlotPool<SIM_Ship>::Handle handle : doomed)
    {
        ships_.Remove(handle);
    }
}

void SIM_Battle::ReplayOrders(std::vector<SIM_GivenOrder> orders)
{
    // Step walks this list once with a cursor, so it must be in frame order. The stable sort keeps
    // the orders of one frame in the sequence they were given, where a later one can override an
    // earlier one.
    std::stable_sort(orders.begin(), orders.end(),
                     [](const SIM_GivenOrder& a, const SIM_GivenOrder& b)
                     { return a.frame < b.frame; });
    replay_ = std::move(orders);
    replayCursor_ = 0;
}

void SIM_Battle::StopBullet(const SIM_Bullet& bullet)
{
    const SIM_BulletWeaponModule& module = *bullet.module;
    const auto& weapons = module.ship->targetedModules;
    const auto found = std::find(weapons.begin(), weapons.end(), &module);
    VLT_ASSERT(found != weapons.end());
    if (found == weapons.end())
    {
        return;
    }
    // The bullet is named by ship handle, weapon index and slot instead of by address, so that a
    // replay can find it again: slot 5 of the third targeted weapon becomes {2, 5}. The slot is a
    // pointer difference, so the bullet must be an element of its module's bullets.
    SIM_BattleOrder order;
    order.kind = SIM_BattleOrder::Kind::STOP_BULLET;
    order.ship = module.ship->GetHandle();
    order.weapons = {static_cast<std::int32_t>(found - weapons.begin()),
                     static_cast<std::int32_t>(&bullet - module.bullets.data())};
    CarryOut(order);
}

void SIM_Battle::CarryOutStopBullet(const SIM_BattleOrder& order)
{
    SIM_Ship* ship = GetShip(order.ship);
    if (ship == nullptr || order.weapons.size() != 2)
    {
        return;
    }
    const auto& weapons = ship->targetedModules;
    const auto weapon = static_cast<std::size_t>(order.weapons[0]);
    const auto slot = static_cast<std::size_t>(order.weapons[1]);
    auto* module =
        weapon < weapons.size() ? dynamic_cast<SIM_BulletWeaponModule*>(weapons[weapon]) : nullptr;
    if (module == nullptr || slot >= module->bullets.size())
    {
        return;
    }
    SIM_Bullet& bullet = module->bullets[slot];
    // Only a bullet on its way past its target; one that is to hit always arrives.
    if (bullet.active && !bullet.willHit)
    {
        bullet.Deactivate();
    }
}

void SIM_Battle::CarryOut(const SIM_BattleOrder& order)
{
    // Logged before any check, so void orders are in the log too, and a replay puts them through
    // the same checks. An order given between two steps gets the number of the coming step, and a
    // replay carries it out as that step starts.
    ordersGiven_.push_back(SIM_GivenOrder{stepCount_, order});
    // Handled ahead of the fleet check below, so bullets of either side can be stopped.
    if (order.kind == SIM_BattleOrder::Kind::STOP_BULLET)
    {
        CarryOutStopBullet(order);
        return;
    }
    SIM_Ship* ship = GetShip(order.ship);
    if (ship == nullptr || ship->fleet != playerFleet_.get() || ship->IsOutOfPlay())
    {
        return;
    }
    // A target that is gone, or one of the ship's own side, makes the order void.
    SIM_Ship* target = GetShip(order.target);
    if (target != nullptr && (target->fleet == ship->fleet || target->IsOutOfPlay()))
    {
        target = nullptr;
    }
    // Tells a target that was named but is void from no target at all: FIRE_WEAPONS passes a null
    // target on in the second case and does nothing in the first.
    const bool targetVoid = !order.target.IsNull() && target == nullptr;
    switch (order.kind)
    {
    case SIM_BattleOrder::Kind::FIRE:
        if (target != nullptr)
        {
            ship->SetFireTarget(*target);
            ship->Say(SIM_CommsMessageId::COM_NEW_FIRE_ORDER, 0.2f);
        }
        break;
    case SIM_BattleOrder::Kind::FIRE_WEAPONS:
        if (!targetVoid)
        {
            ship->SetFireTargetForWeapons(target, order.weapons);
        }
        break;
    case SIM_BattleOrder::Kind::MOVE:
        ship->GetTargetManager().SetTargetPoint(order.x, order.y);
        if (ship->tacticalModule != nullptr)
        {
            ship->tacticalModule->orderedMove = 1;
        }
        ship->Say(SIM_CommsMessageId::COM_NEW_MOVE_ORDER, 0.2f);
        break;
    case SIM_BattleOrder::Kind::CANCEL_FIRE:
        ship->ClearWeaponTargets();
        break;
    case SIM_BattleOrder::Kind::CANCEL_MOVE:
        ship->GetTargetManager().ClearTargetPoint();
        break;
    case SIM_BattleOrder::Kind::REPORT_CANCELLED:
        ship->Say(SIM_CommsMessageId::COM_ORDER_CANCELLED, 0.2f);
        break;
    case SIM_BattleOrder::Kind::STOP_BULLET:
        break;
    }
}

void SIM_Battle::SettlePositions()
{
    if (stepping_)
    {
        positionsSettled_ = true;
        ++settledStretch_;
    }
}

void SIM_Battle::UpdateMissiles(const SIM_BattleFrame& frame)
{
    // By index: a missile's hit may destroy a ship, but launchers are only deleted after
    // the step.
    for (std::size_t i = 0; i < missileModules_.size(); ++i)
    {
        SIM_Missile& missile = missileModules_[i]->missile;
        if (!missile.drawnWithLauncher)
        {
            missile.Render(frame);
        }
    }
}

void SIM_Battle::Update(const SIM_BattleFrame& frame)
{
    const float dt = frame.frameTime;
    timeSinceLastKill += dt;
    sampleAccumulator += dt;
    // At most one sample is taken per call and the remainder carries over: frames of 16 reach 112
    // on the seventh, take a sample and go on from 12.
    if (sampleAccumulator > 100.0f)
    {
        sampleAccumulator -= 100.0f;
        stats_.AddStrengthSample(playerFleet_->currentStrength, enemyFleet_->currentStrength,
                                 frame.clock);
    }
    // The kill timer, the samples and the retreat run on after the battle has ended; the tests
    // below do not.
    retreat_.Update(dt);
    if (state != SIM_BattleState::FIGHTING)
    {
        return;
    }
    // Survival returns here, so neither a broken fleet nor the score tests below can end it.
    if (survival)
    {
        survival_.Update();
        return;
    }
    if (retreat_.retreating || state != SIM_BattleState::FIGHTING)
    {
        return;
    }
    if (playerFleet_->defeated || enemyFleet_->defeated)
    {
        // The strengths are noted ahead of Victory or Defeat because both run the end-of-battle
        // callbacks before they return.
        NoteEnd(SIM_BattleEndReason::FLEET_BROKEN, playerFleet_->GetStrengthFraction(),
                enemyFleet_->GetStrengthFraction());
        // The enemy is tested first: if both fleets are defeated in the same frame, the player
        // wins.
        if (enemyFleet_->defeated)
        {
            Victory();
        }
        else
        {
            Defeat();
        }
        return;
    }
    CheckVictoryConditions(frame);
}

void SIM_Battle::CheckVictoryConditions(const SIM_BattleFrame& frame)
{
    const float p = frame.playerScore;
    const float e = frame.enemyScore;
    const float t = timeSinceLastKill;
    // A quotient whose divisor is 0 never counts as below one half.
    auto below = [](float a, float b) { return b != 0.0f && a / b < 0.5f; };
    // After a lull the stronger side wins if the other has less than half its score: 0.3 against
    // 0.7 is about 0.43 and ends the battle, while 0.4 against 0.7 is about 0.57 and does not.
    if (t > 60000.0f)
    {
        if (e > p && below(p, e))
        {
            NoteEnd(SIM_BattleEndReason::LULL, p, e);
            Defeat();
            return;
        }
        if (p > e && below(e, p))
        {
            NoteEnd(SIM_BattleEndReason::LULL, p, e);
            Victory();
            return;
        }
    }
    // The player's fleet is looked at first and this branch returns either way, so with no capital
    // ships on either side it can only lose the battle. At 0.3 against 0.7 the defeat comes at
    // once, at 0.6 against 0.7 only after the lull.
    if (playerFleet_->HasNoCapitalShips())
    {
        if (below(p, e) || t > 60000.0f)
        {
            NoteEnd(SIM_BattleEndReason::NO_CAPITALS, p, e);
            Defeat();
        }
        return;
    }
    if (enemyFleet_->HasNoCapitalShips() && (below(e, p) || t > 60000.0f))
    {
        NoteEnd(SIM_BattleEndReason::NO_CAPITALS, p, e);
        Victory();
    }
}

void SIM_Battle::NoteEnd(SIM_BattleEndReason reason, float playerStrength, float enemyStrength)
{
    endReason = reason;
    endPlayerStrength = playerStrength;
    endEnemyStrength = enemyStrength;
}

void SIM_Battle::Victory()
{
    result = SIM_BattleResult::VICTORY;
    EndBattle();
}

void SIM_Battle::Defeat()
{
    result = SIM_BattleResult::DEFEAT;
    EndBattle();
}

void SIM_Battle::EndBattle()
{
    state = SIM_BattleState::ENDED;
    // The owner books the result (and learns the points earned) before the end-of-battle
    // screen shows them.
    if (onEnded_)
    {
        onEnded_();
    }
    BattleViewHook()->OnBattleEnded(*this);
}

void SIM_Battle::OnLeaveBattle()
{
    // The owner is told while the ships and fleets still exist, since Reset destroys them.
    if (onLeft_)
    {
        onLeft_();
    }
    Reset();
}

void SIM_Battle::Reset()
{
    resetting_ = true;
    positionsSettled_ = false;
    // The weapon, missile and ship lists are emptied before ships_.Clear destroys what they point
    // to, and the fleets go after the ships that refer to them.
    doomedShips_.clear();
    bulletWeapons_.clear();
    kineticWeapons_.clear();
    missileModules_.clear();
    liveMissiles_.clear();
    plasmaLaunchers_.clear();
    liveBullets_ = 0;
    stats_.Clear();
    comms_.ClearQueue();
    shipsInBattle_.clear();
    removalQueue_.clear();
    for (SIM_UpdateBucket& bucket : scheduler_.buckets)
    {
        bucket.ships.clear();
    }
    ships_.Clear();
    playerFleet_.reset();
    enemyFleet_.reset();
    setupDone = false;
    resetting_ = false;
}

SIM_Ship& SIM_Battle::CreateShip()
{
    auto ship = std::make_unique<SIM_Ship>(*this);
    // The reference is taken before the pointer moves into the pool. The handle comes from Add, so
    // a ship's constructor cannot rely on having one.
    SIM_Ship& created = *ship;
    created.SetHandle(ships_.Add(std::move(ship)));
    return created;
}

SIM_DecoyShip& SIM_Battle::CreateDecoy(SIM_Ship& owner, SIM_ShipModule* projector)
{
    auto decoy = std::make_unique<SIM_DecoyShip>(*this, owner, projector);
    SIM_DecoyShip& created = *decoy;
    created.SetHandle(ships_.Add(std::move(decoy)));
    return created;
}

void SIM_Battle::DeleteShip(SIM_Ship& ship)
{
    // Within a step the ship is only marked and its handle queued, so references held by the
    // running update stay valid until Step removes it.
    if (stepping_)
    {
        ship.outOfPlay = true;
        doomedShips_.push_back(ship.GetHandle());
        return;
    }
    ships_.Remove(ship.GetHandle());
}

std::vector<SIM_Ship*> SIM_Battle::AllShips() const
{
    std::vector<SIM_Ship*> all;
    all.reserve(ships_.Count());
    const_cast<GSlotPool<SIM_Ship>&>(ships_).ForEach([&](SIM_Ship& ship) { all.push_back(&ship); });
    return all;
}

int SIM_Battle::UpdateBullets(const SIM_BattleFrame& frame)
{
    // By index: a hit can destroy a ship, but ships are only deleted after the step.
    int live = 0;
    for (std::size_t i = 0; i < bulletWeapons_.size(); ++i)
    {
        live += bulletWeapons_[i]->UpdateLiveBullets(frame);
    }
    for (std::size_t i = 0; i < kineticWeapons_.size(); ++i)
    {
        kineticWeapons_[i]->UpdateShells(frame);
    }
    // Counts the bullets of bulletWeapons_ only; the shells of kineticWeapons_ are updated but not
    // included.
    liveBullets_ = live;
    return live;
}

void SIM_Battle::ApplyShockwaveToAllShips(float strength, float x, float y)
{
    // Walks the live list and not a copy, so ApplyShockwave must not add ships to it or take any
    // out.
    for (SIM_Ship* ship : shipsInBattle_)
    {
        ship->ApplyShockwave(strength, x, y);
    }
}

void SIM_Battle::OnShipDestroyed(SIM_Ship& ship)
{
    // A loss on either side restarts the lull that CheckVictoryConditions measures.
    timeSinceLastKill = 0.0f;
    removalQueue_.push_back(&ship);
    if (survival && ship.fleet == enemyFleet_.get())
    {
        survival_.AddScore(ship.strength);
    }
}
