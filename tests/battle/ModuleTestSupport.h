#pragma once
#include "BattleTestSupport.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_HeadlessBattleView.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_ShipModule.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"

// A headless view that also keeps the damage texts the screen would show.
class DamageTextRecorder : public SIM_HeadlessBattleView
{
public:
    struct Text
    {
        const SIM_Ship* ship = nullptr;
        float hull = 0.0f;
        float armour = 0.0f;
        float shield = 0.0f;
        bool lucky = false;
    };
    void ShowDamage(SIM_Ship& ship, float hull, float armour, float shield, bool lucky, float x,
                    float y) override
    {
        texts.push_back(Text{&ship, hull, armour, shield, lucky});
    }
    std::vector<Text> texts;
};

// Ships of hand-made designs in a seeded skirmish (for its scenario and fleets), far from
// the skirmish's own ships so blasts reach only what a test puts next to them.
class ModuleTestBase : public StarterDataTestBase
{
protected:
    static constexpr float kFarAway = 20000.0f;

    void SetUp() override
    {
        StarterDataTestBase::SetUp();
        BattleViewHook().InstallNull();
        scenario_ = testsupport::StarterData::FindScenario("skirmish_convoy");
        ASSERT_NE(scenario_, nullptr);
        ASSERT_TRUE(player_.Load("data/sample deployment/deployed.txt", nullptr, false));
        battle_ = std::make_unique<SIM_Battle>();
        battle_->SetSeed(77);
        ASSERT_TRUE(battle_->Start(scenario_, &player_, &enemy_, false));
    }
    void TearDown() override
    {
        battle_.reset();
        designs_.clear();
        StarterDataTestBase::TearDown();
    }

    // A ship of the hull with one module of each named type in its slots, in order, in the
    // fleet (the player's unless said otherwise), standing at (x, y).
    SIM_Ship& BuildShip(const std::string& hull, std::initializer_list<const char*> moduleTypes,
                        float x = kFarAway, float y = kFarAway, bool enemy = false)
    {
        auto design = std::make_unique<SIM_ShipDesign>();
        design->name = "test_" + hull;
        design->hull = SIM_ShipHull::GetHull(hull);
        int slot = 0;
        for (const char* typeName : moduleTypes)
        {
            SIM_DesignSlot designSlot;
            designSlot.moduleType = SIM_ShipModuleType::GetModuleType(typeName, true);
            designSlot.slotIndex = slot++;
            design->slots.push_back(designSlot);
        }
        SIM_Ship& ship = battle_->CreateShip();
        ship.x = x;
        ship.y = y;
        SIM_Fleet& fleet = enemy ? *battle_->GetEnemyFleet() : *battle_->GetPlayerFleet();
        ship.SetFleet(fleet);
        ship.InitFromDesign(*design, nullptr);
        ship.x = x;
        ship.y = y;
        designs_.push_back(std::move(design));
        return ship;
    }
    // The ship's modules of one class, in slot order.
    template <class Module> static std::vector<Module*> ModulesOf(SIM_Ship& ship)
    {
        std::vector<Module*> found;
        for (const auto& module : ship.modules)
        {
            if (auto* typed = dynamic_cast<Module*>(module.get()))
            {
                found.push_back(typed);
            }
        }
        return found;
    }
    static float ModuleHitPoints(const SIM_Ship& ship)
    {
        float total = 0.0f;
        for (const auto& module : ship.modules)
        {
            total += module->hitPoints;
        }
        return total;
    }

    SIM_Scenario* scenario_ = nullptr;
    SIM_DeployedFleet player_;
    SIM_DeployedFleet enemy_;
    std::vector<std::unique_ptr<SIM_ShipDesign>> designs_;
    std::unique_ptr<SIM_Battle> battle_;
};
