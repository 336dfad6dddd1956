#pragma once
#include "engine/CTexturedSprite.h"
#include "frontend/GUI_FrontendHooks.h"
#include "gui/GUIButtonList.h"
#include "gui/GUI_GameModeBase.h"

class GUI_ButtonText;
class SIM_Scenario;

// The scenario editor (game mode 13): the menu backdrop, a back button and the editor window
// on a new custom scenario named "Custom Map".
class GUI_ScenarioEditor : public GUI_GameModeBase, public GUIButtonList, public GUI_FrontendHooks
{
public:
    GUI_ScenarioEditor();
    ~GUI_ScenarioEditor() override;

    void Render() override;
    void OnKey(int keyCode) override;
    void Update() override;
    void LeftClick() override;
    void Activate() override;
    void Deactivate() override;
    void WheelUp() override;
    void WheelDown() override;
    bool OnClick(float, float) override { return false; }

    // The supply-limit editor's acceptance rebuilds the supply list.
    void SupplyLimitsSaved() override;
    void CampaignRaceSelectorClosed() override {}

private:
    CTexturedSprite backdrop_;
    GUI_ButtonText* backButton_ = nullptr;
    CTexturedSprite bottomBar_;
    SIM_Scenario* scenario_ = nullptr;
    GUI_FrontendHooks* previousHooks_ = nullptr;
};

GUI_ScenarioEditor& GetScenarioEditor();
