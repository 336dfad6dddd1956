#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>

#include "../campaign/CampaignFixture.h"
#include "GuiTestSupport.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleetMerger.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignAttackArrow.h"
#include "campaignui/GUI_CampaignBattleHandover.h"
#include "campaignui/GUI_CampaignDeployment.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignScreensHook.h"
#include "campaignui/GUI_ConquestDetails.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EndTurn.h"
#include "campaignui/GUI_MapBattle.h"
#include "gui/CInput.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameNavigation.h"

// The fixture campaign started in the case's user root, and its star map with every world on
// the screen once OpenMap has run. The fixture map: 1 Hearth (home, a shipyard) - 2 Gatehold -
// 3 Reefmark (no fighters) - 4 Crownfall, 2 - 5 Ashmoor (no cruisers) - 4.
class StarMapFixture : public guitest::GuiFixture
{
protected:
    // A derived SetUp goes on only when this one had no fatal failure.
    void SetUp() override
    {
        GuiFixture::SetUp();
        modeBefore_ = Navigation().GetModeId();
        screenBefore_ = Navigation().GetMode();
        world_.emplace(UserRoot());
        ASSERT_TRUE(world_->StartFixtureCampaign());
        GetAttackArrows().Clear();
    }
    void TearDown() override
    {
        // A turn a case began (NEXT TURN) stops with its campaign, as when the player leaves
        // it: no sequence is left running on a campaign that is gone.
        GetAIMovesManager().Reset();
        CloseScreens();
        // A case that played through to the campaign's screen leaves it current; the next
        // case's clicks would reach that screen as well as its own windows.
        if (Navigation().GetMode() != screenBefore_)
            Navigation().SwitchMode(modeBefore_, screenBefore_);
        // The campaign screen's hooks, installed as it opens (or by a case), stay with the
        // screen: they do not answer the next case's campaign.
        GUI_CampaignScreensHook::Uninstall();
        GUI_CampaignBattleHandover::Uninstall();
        world_.reset();
        GuiFixture::TearDown();
    }
    // The windows and the star map go while the campaign they show is still there.
    void CloseScreens()
    {
        // A fleet upload a case began (FIGHT in a deployment) ends before the deployment and
        // the campaign it reads go, and what its end does is not left to a later case's frame.
        GetCampaignScreen().JoinUploadWorker();
        GetWindowManager().DeleteAllWindows();
        GUI_CampaignMap::Close();
        map_ = nullptr;
        GetAttackArrows().Clear();
    }
    void OpenMap()
    {
        map_ = GUI_CampaignMap::Open(State());
        map_->focusX = 500.0f;
        map_->focusY = 375.0f;
        map_->ClampFocus();
        map_->UpdateViewOrigin();
        GUI_Encounter::LayoutAll();
    }
    static SIM_CampaignState& State() { return CampaignTestWorld::State(); }
    static SIM_CampaignEncounter* World(int id) { return CampaignTestWorld::World(id); }

    std::optional<CampaignTestWorld> world_;
    GUI_CampaignMap* map_ = nullptr;
    int modeBefore_ = 0;
    GUI_GameModeBase* screenBefore_ = nullptr;
};

// The star map with the turn's sequence on test time: every frame of a pause lasts frameMs_,
// and the battle is prepared on a thread of its own.
class TurnSequenceFixture : public StarMapFixture
{
protected:
    void SetUp() override
    {
        StarMapFixture::SetUp();
        if (HasFatalFailure())
            return;
        BeforeTheMapOpens();
        OpenMap();
        GUI_AIMovesManager& manager = GetAIMovesManager();
        manager.Reset();
        // The turn's sequence runs on the campaign the star map shows.
        manager.Follow(State());
        manager.frameMs = [this] { return frameMs_; };
        manager.startThread = OwnThread;
    }
    void TearDown() override
    {
        GUI_AIMovesManager& manager = GetAIMovesManager();
        manager.Reset();
        manager.frameMs = nullptr;
        manager.startThread = OwnThread;
        GUI_CampaignDeployment::Starter() = GUI_CampaignDeployment::StartShownBattle;
        SIM_CampaignFleetMerger::Clear();
        CloseScreens();
        AfterTheScreensClose();
        GetInput().inputBlocked = false;
        StarMapFixture::TearDown();
    }
    // What a case's screens need in place before the star map opens, and take away after.
    virtual void BeforeTheMapOpens() {}
    virtual void AfterTheScreensClose() {}

    static std::thread OwnThread(std::function<void()> work)
    {
        return std::thread(std::move(work));
    }

    // Answers the turn's dialogs as a player does, a frame at a time, until the end of the turn
    // shows or the frames run out: FIGHT on a battle's announcement once the map has arrived,
    // CONTINUE after a conquest, auto-deploy and then FIGHT in a deployment that is not
    // uploading. The frame is the case's own; beforeFight sees each deployment just before its
    // FIGHT. Whether the end of the turn showed.
    bool AnswerTheTurnsDialogs(int frames, const std::function<void()>& frame,
                               const std::function<void(GUI_CampaignDeployment&)>& beforeFight = {})
    {
        for (int i = 0; i < frames && GUI_EndTurn::Live() == nullptr && !HasFatalFailure(); ++i)
        {
            if (GUI_MapBattle::Live() &&
                GetAIMovesManager().state == GUI_AIMovesManager::State::Waiting)
                GUI_MapBattle::OnFight(0);
            else if (GUI_ConquestDetails::Live())
                GUI_ConquestDetails::OnContinue(0);
            else if (GUI_CampaignDeployment* dialog = GUI_CampaignDeployment::Live();
                     dialog && !dialog->uploading)
            {
                GUI_CampaignDeployment::OnAutoDeploy(0);
                if (beforeFight)
                    beforeFight(*dialog);
                if (HasFatalFailure())
                    return false;
                GUI_CampaignDeployment::OnFight(0);
            }
            frame();
        }
        return GUI_EndTurn::Live() != nullptr;
    }

    double frameMs_ = 100.0;
};
