#pragma once
#include "StarterDataSupport.h"
#include "TestSupport.h"
#include "engine/GRandom.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// Battle tests run from the repository (the install folder) with the shipped data loaded and
// a user folder of their own.
class StarterDataTestBase : public testsupport::HomeFixture
{
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        oldCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(VELTRANE_SOURCE_DIR);
        // Loading a hull shuffles its damage points with the runtime generator, and weapons
        // aim at them in that order: every test loads from the same generator state, so a
        // seeded battle replays the same whatever ran before it in the process.
        GRandom::InitWithSeed(20261214);
        data_ = std::make_unique<testsupport::StarterData>(UserRoot());
    }
    void TearDown() override
    {
        data_.reset();
        std::filesystem::current_path(oldCwd_);
        HomeFixture::TearDown();
    }

    std::unique_ptr<testsupport::StarterData> data_;

private:
    std::filesystem::path oldCwd_;
};

#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleOutcome.h"
#include "battle/SIM_BattleSession.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_DeployedShip.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_ShipOrders.h"
#include "data/SIM_DesignSlot.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/TextFunctions.h"

extern char** environ;

namespace testsupport
{
// The one builder of a deployed ship (or a squadron of quantity fighters) for battle tests,
// tools and benchmarks: named after its design, at (x, y) heading angle, with the design's
// default orders when asked (a deployment gives them; a bare record has none).
inline std::unique_ptr<SIM_DeployedShip> DeployedShip(const std::string& design, int shipid,
                                                      float x, float y, float angle = 90.0f,
                                                      int quantity = 1, bool defaultOrders = false)
{
    auto record = std::make_unique<SIM_DeployedShip>();
    record->design = design;
    record->name = design;
    record->shipid = shipid;
    record->x = x;
    record->y = y;
    record->angle = angle;
    record->quantity = quantity;
    if (defaultOrders)
    {
        if (SIM_ShipDesign* found = SIM_ShipDesign::GetDesign(design))
        {
            SIM_ShipOrders::ApplyDefaultOrders(*found, *record->orders);
        }
    }
    return record;
}

// A module of the named type added to a built ship exactly as building from a design sets
// one up (SIM_Ship::AddModuleOfType), outside the design's slots; null when the type is
// unknown or not of that class.
template <class Module> Module* AddModuleOfType(SIM_Ship& ship, const std::string& typeName)
{
    SIM_ShipModuleType* type = SIM_ShipModuleType::GetModuleType(typeName, false);
    if (type == nullptr)
    {
        return nullptr;
    }
    SIM_DesignSlot slot;
    slot.moduleType = type;
    slot.slotIndex = -1;
    return dynamic_cast<Module*>(&ship.AddModuleOfType(slot));
}

// The outcome's first line of that side and shipid, or null.
inline const SIM_ShipOutcome* FindShipOutcome(const SIM_BattleOutcome& outcome, bool playerSide,
                                              std::int32_t shipid)
{
    for (const SIM_ShipOutcome& ship : outcome.ships)
    {
        if (ship.playerSide == playerSide && ship.shipid == shipid)
        {
            return &ship;
        }
    }
    return nullptr;
}

// Runs this test binary again with a gtest filter and one more environment entry; returns
// its exit code, or -1 when it could not run or did not exit normally.
inline int RunSelf(const std::string& filter, const std::string& extraEnv)
{
    std::string self = "/proc/self/exe";
    std::string filterArg = filter;
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
    {
        env.emplace_back(*e);
    }
    env.push_back(extraEnv);
    std::vector<char*> envp;
    for (std::string& entry : env)
    {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    char* argv[] = {self.data(), filterArg.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
    {
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
    {
        return -1;
    }
    return WEXITSTATUS(status);
}
} // namespace testsupport

// A skirmish from the starter set: the sample deployment against the scenario's easy fleet.
class BattleTestBase : public StarterDataTestBase
{
protected:
    void SetUp() override
    {
        StarterDataTestBase::SetUp();
        BattleViewHook().InstallNull(); // headless on purpose
    }
    // Sets the session's battle up with the sample fleet; false when the scenario or the
    // fleet is missing.
    bool SetUpSkirmish(SIM_BattleSession& session,
                       const std::string& scenarioName = "skirmish_convoy",
                       std::uint32_t seed = 1234)
    {
        scenario_ = testsupport::StarterData::FindScenario(scenarioName);
        SIM_BattleSetup setup;
        setup.seed = seed;
        setup.playerFleet = std::make_unique<SIM_DeployedFleet>();
        if (scenario_ == nullptr ||
            !setup.playerFleet->Load("data/sample deployment/deployed.txt", nullptr, false))
        {
            return false;
        }
        return session.Start(*scenario_, std::move(setup));
    }
    // Steps the battle with a fixed frame time until it ends or the frame limit is reached.
    static int StepFrames(SIM_BattleSession& session, SIM_BattleFrame& frame, int frames,
                          float elapsedMs = 1000.0f / 60.0f)
    {
        SIM_BattleSession::Limits limits;
        limits.frameMs = elapsedMs;
        limits.maxFrames = frames;
        return session.Run(frame, limits);
    }
    // Steps until the battle ends or its clock reaches the limit; afterStep runs after each.
    static int RunUntilClock(SIM_BattleSession& session, SIM_BattleFrame& frame, float clockLimitMs,
                             const std::function<void(SIM_Battle&)>& afterStep = {})
    {
        SIM_BattleSession::Limits limits;
        limits.clockLimitMs = clockLimitMs;
        return session.Run(frame, limits, afterStep);
    }
    // A seeded battle of one ship a side on the scenario's map: the player's design at
    // (px, py) facing right, the enemy's at (ex, ey) facing left, each with its design's
    // default orders when asked. False when the scenario is missing or the battle did not
    // start.
    bool StartTwoShipBattle(SIM_BattleSession& session, const std::string& playerDesign, float px,
                            float py, const std::string& enemyDesign, float ex, float ey,
                            std::uint32_t seed = 1234, bool defaultOrders = false,
                            const std::string& scenarioName = "skirmish_convoy")
    {
        scenario_ = testsupport::StarterData::FindScenario(scenarioName);
        if (scenario_ == nullptr)
        {
            return false;
        }
        scenario_->generated = true; // the enemy is the ship given here, not the scenario's
        SIM_BattleSetup setup;
        setup.seed = seed;
        setup.playerFleet = std::make_unique<SIM_DeployedFleet>();
        setup.enemyFleet = std::make_unique<SIM_DeployedFleet>();
        setup.playerFleet->AddShip(
            testsupport::DeployedShip(playerDesign, 1, px, py, 90.0f, 1, defaultOrders));
        setup.enemyFleet->AddShip(
            testsupport::DeployedShip(enemyDesign, 1, ex, ey, 270.0f, 1, defaultOrders));
        return session.Start(*scenario_, std::move(setup));
    }
    // Runs the battle to its end (at most maxFrames frames of 1/60 s) and gives its digest.
    static std::string RunToDigest(SIM_BattleSession& session, int maxFrames = 36000)
    {
        SIM_BattleFrame frame;
        StepFrames(session, frame, maxFrames);
        return Digest(session.Battle(), frame);
    }
    // Held in place after a step: no engine, and the hits' pushes spent at once.
    static void HoldShips(SIM_Battle& battle)
    {
        for (SIM_Ship* ship : battle.ShipsInBattle())
        {
            ship->throttle = 0.0f;
            ship->pushes.clear();
        }
    }
    // The battle's result, clock and every ship's fleet, id, state, integrity and position.
    static std::string Digest(SIM_Battle& battle, const SIM_BattleFrame& frame)
    {
        std::string digest =
            FormatText("result %d state %d clock %.3f\n", static_cast<int>(battle.result),
                       static_cast<int>(battle.state), frame.clock);
        for (SIM_Ship* ship : battle.AllShips())
        {
            digest += FormatText("%s %d %d %.3f %.3f %.3f\n",
                                 ship->fleet == battle.GetPlayerFleet() ? "P" : "E", ship->shipid,
                                 static_cast<int>(ship->state), ship->integrity, ship->x, ship->y);
        }
        return digest;
    }

    SIM_Scenario* scenario_ = nullptr;
    SIM_DeployedFleet player_;
    SIM_DeployedFleet enemy_;
};
