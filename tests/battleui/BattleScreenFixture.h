#pragma once
#include "GuiTestSupport.h"
#include "StarterDataSupport.h"

#include <filesystem>
#include <memory>
#include <string>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Ship.h"
#include "battleui/GUI_BattleGUI.h"
#include "battleui/GUI_BattleView.h"
#include "engine/D3DEngine.h"
#include "engine/TextFunctions.h"
#include "gui/GUI_Transition.h"
#include "render/GUI_BattleEffects.h"
#include "render/GUI_BeamRenderer.h"
#include "render/GUI_CameraShake.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"
#include "render/GUI_ProjectileRenderer.h"
#include "render/GUI_Ship.h"
#include "render/GUI_ShipDrawLists.h"

// The headless device at 1024 x 768 with the shipped textures, the shipped data loaded, and
// a skirmish of the starter set: the sample deployment against the scenario's easy fleet,
// set up drawn (the battle screen's view) or undrawn.
class BattleScreenFixture : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        oldCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(VELTRANE_SOURCE_DIR);
        data_ = std::make_unique<testsupport::StarterData>(UserRoot());
        GetBattleEffects().Clear();
        GetCameraShake() = GUI_CameraShake{};
        GetEffectRandom().Seed(18);
        ForgetTransition();
    }
    void TearDown() override
    {
        BattleViewHook().InstallNull();
        // Their texture handles go with the device's.
        GetBeamRenderer().Release();
        GetProjectileRenderer() = GUI_ProjectileRenderer{};
        battle_.reset();
        GetShipDrawLists().Clear();
        GetBattleEffects().Clear();
        data_.reset();
        std::filesystem::current_path(oldCwd_);
        ForgetTransition();
        GuiFixture::TearDown();
    }
    // The screen transition keeps its mask texture's handle, which the device fixture
    // deletes between tests.
    static void ForgetTransition()
    {
        GetTransition().mask = nullptr;
        GetTransition().active = false;
        GetTransition().restartPending = false;
    }

    // A new battle of that scenario; drawn through the battle screen's view or not.
    SIM_Battle& SetUpSkirmish(bool drawn, const std::string& scenarioName = "skirmish_convoy",
                              std::uint32_t seed = 1234)
    {
        if (drawn)
        {
            BattleViewHook().Install(&view_);
        }
        else
        {
            BattleViewHook().InstallNull();
        }
        battle_ = std::make_unique<SIM_Battle>();
        player_ = std::make_unique<SIM_DeployedFleet>();
        enemy_ = std::make_unique<SIM_DeployedFleet>();
        scenario_ = testsupport::StarterData::FindScenario(scenarioName);
        EXPECT_NE(scenario_, nullptr);
        EXPECT_TRUE(player_->Load("data/sample deployment/deployed.txt", nullptr, false));
        if (scenario_ != nullptr)
        {
            GetBattleMap().Init(*scenario_);
            battle_->SetSeed(seed);
            EXPECT_TRUE(battle_->Start(scenario_, player_.get(), enemy_.get(), false));
        }
        return *battle_;
    }

    // The battle's result, clock and every ship's fleet, id, state, integrity and position.
    static std::string Digest(SIM_Battle& battle, float clock)
    {
        std::string digest =
            FormatText("result %d state %d clock %.3f\n", static_cast<int>(battle.result),
                       static_cast<int>(battle.state), clock);
        for (SIM_Ship* ship : battle.AllShips())
        {
            digest += FormatText("%s %d %d %.4f %.4f %.4f %.4f\n",
                                 ship->fleet == battle.GetPlayerFleet() ? "P" : "E", ship->shipid,
                                 static_cast<int>(ship->state), ship->integrity, ship->x, ship->y,
                                 ship->heading);
        }
        return digest;
    }

    // The first ship of that hull class in the fleet, or null.
    static SIM_Ship* FirstOfClass(SIM_Fleet* fleet, SIM_ShipClass shipClass)
    {
        if (fleet == nullptr)
        {
            return nullptr;
        }
        for (SIM_Ship* ship : fleet->ships)
        {
            if (ship->GetHullClass() == shipClass && !ship->outOfPlay)
            {
                return ship;
            }
        }
        return nullptr;
    }

    static GUI_Ship* Drawn(SIM_Ship& ship) { return dynamic_cast<GUI_Ship*>(&ship.GetDrawnShip()); }

    GUI_BattleView view_;
    std::unique_ptr<SIM_Battle> battle_;
    std::unique_ptr<SIM_DeployedFleet> player_;
    std::unique_ptr<SIM_DeployedFleet> enemy_;
    SIM_Scenario* scenario_ = nullptr;
    std::unique_ptr<testsupport::StarterData> data_;

private:
    std::filesystem::path oldCwd_;
};
