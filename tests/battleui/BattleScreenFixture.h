#pragma once
#include "GuiTestSupport.h"
#include "StarterDataSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Ship.h"
#include "battleui/GUI_BattleGUI.h"
#include "battleui/GUI_BattleHud.h"
#include "battleui/GUI_BattleView.h"
#include "battleui/GUI_Score.h"
#include "engine/D3DEngine.h"
#include "engine/TextFunctions.h"
#include "gui/GUI_Transition.h"
#include "platform/GfxDevice.h"
#include "render/GUI_BeamRenderer.h"
#include "render/GUI_CameraShake.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"
#include "render/GUI_ProjectileRenderer.h"
#include "render/GUI_Ship.h"
#include "render/GUI_ShipDrawLists.h"
#include "render/GUI_TurretRenderer.h"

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
        GetCameraShake() = GUI_CameraShake{};
        GetEffectRandom().Seed(18);
        ForgetTransition();
    }
    void TearDown() override
    {
        LeaveBattleScreen();
        BattleViewHook().InstallNull();
        // Their texture handles go with the device's.
        GetBeamRenderer().Release();
        GetTurretRenderer().Release();
        GetProjectileRenderer() = GUI_ProjectileRenderer{};
        battle_.reset();
        // The score boxes pointed at that battle's fleets. The game sets them for each battle
        // it opens; a case may draw a battle without opening the boxes for it.
        GetScore().playerWindow.fleet = nullptr;
        GetScore().enemyWindow.fleet = nullptr;
        GetShipDrawLists().Clear();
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

    static constexpr float kFrameMs = 1000.0f / 60.0f;

    // The screen (the game's own unless the test brings one) shows the battle with a fixed
    // frame time, so nothing waits.
    GUI_BattleGUI& Show(SIM_Battle& battle, GUI_BattleGUI& screen = GetBattleGUI())
    {
        screen.SetBattle(&battle);
        screen.SetFixedFrameTime(kFrameMs);
        screen.Activate();
        if (std::find(shown_.begin(), shown_.end(), &screen) == shown_.end())
        {
            shown_.push_back(&screen);
        }
        return screen;
    }

    // Leaves the battle screen: the battle's windows closed, every screen the test showed
    // deactivated and showing no battle, the game's screen included. Safe to repeat.
    void LeaveBattleScreen()
    {
        GUI_BattleHud::CloseAll();
        shown_.push_back(&GetBattleGUI());
        for (GUI_BattleGUI* screen : shown_)
        {
            if (screen->IsActive())
            {
                screen->Deactivate();
            }
            screen->SetBattle(nullptr);
        }
        shown_.clear();
    }

    // Frames of the screen last shown, each on a cleared back buffer.
    void RenderFrames(int frames)
    {
        ASSERT_FALSE(shown_.empty()) << "no screen shows a battle";
        D3DEngine& engine = GetD3DEngine();
        for (int i = 0; i < frames; ++i)
        {
            engine.BeginScene();
            engine.Device()->Clear(0xFF000000);
            shown_.back()->Render();
            engine.EndScene();
        }
    }

    // The back buffer as a binary PPM picture, to look at, into the file named by the
    // environment variable VELTRANE_SHOT followed by the suffix; nothing when it is unset.
    static void KeepPicture(const std::string& suffix = "")
    {
        const char* prefix = std::getenv("VELTRANE_SHOT");
        if (prefix == nullptr)
        {
            return;
        }
        const int w = GetD3DEngine().Device()->BackBufferWidth();
        const int h = GetD3DEngine().Device()->BackBufferHeight();
        std::vector<uint8_t> rgba;
        ASSERT_EQ(GetD3DEngine().Device()->ReadPixels(nullptr, {0, 0, w, h}, rgba),
                  platform::GfxResult::Ok);
        std::ofstream out(std::string(prefix) + suffix, std::ios::binary);
        out << "P6\n" << w << " " << h << "\n255\n";
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        {
            out.put(static_cast<char>(rgba[i])).put(static_cast<char>(rgba[i + 1]));
            out.put(static_cast<char>(rgba[i + 2]));
        }
    }

    // A new battle of that scenario with the player's fleet of that deployment file; drawn
    // through the battle screen's view or not.
    SIM_Battle& SetUpSkirmish(bool drawn, const std::string& scenarioName = "skirmish_convoy",
                              std::uint32_t seed = 1234,
                              const std::string& deployment = "data/sample deployment/deployed.txt")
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
        EXPECT_TRUE(player_->Load(deployment, nullptr, false));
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

    // The back buffer's pixels, four bytes each.
    static std::vector<std::uint8_t> WholeScreen()
    {
        std::vector<std::uint8_t> rgba;
        GetD3DEngine().Device()->ReadPixels(
            nullptr, {0, 0, guitest::kScreenWidth, guitest::kScreenHeight}, rgba);
        return rgba;
    }
    static void ClearScreen(std::uint32_t argb)
    {
        platform::GfxDevice& device = *GetD3DEngine().Device();
        device.SetRenderTarget(nullptr);
        device.Clear(argb);
    }
    // The pixels of a picture that are more than faintly lit.
    static int LitPixels(const std::vector<std::uint8_t>& rgba)
    {
        int lit = 0;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        {
            lit += rgba[i] + rgba[i + 1] + rgba[i + 2] > 30 ? 1 : 0;
        }
        return lit;
    }

    GUI_BattleView view_;
    std::unique_ptr<SIM_Battle> battle_;
    std::unique_ptr<SIM_DeployedFleet> player_;
    std::unique_ptr<SIM_DeployedFleet> enemy_;
    SIM_Scenario* scenario_ = nullptr;
    std::unique_ptr<testsupport::StarterData> data_;

private:
    std::filesystem::path oldCwd_;
    std::vector<GUI_BattleGUI*> shown_;
};
