#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUIButtonList.h"
#include "gui/GUI_GameModeBase.h"
#include "gui/GUI_TimedNotice.h"

class GUI_ButtonText;
class GUI_CheckButton;
class GUI_DeploymentDesignPicker;
class GUI_FleetSummaryBar;
class SIM_ChallengeBattle;
class SIM_DeployedFleet;
class SIM_Scenario;
class SIM_ShipDesign;

// Why a design may not be added to the fleet now, in the order the rules are tested.
enum class AddDesignResult : int
{
    Allowed = 0,
    OverCost = 1,
    OverPilots = 2,
    OverSupplies = 3,
    NotAllowed = 4,
};

// The deployment screen (game mode 2): the scenario's map with the player's zone, the
// player's ships as draggable icons, the enemy arriving as silhouettes, the design picker,
// the selected ship's details and orders, the fleet bars, and FIGHT, difficulty and BACK.
// The caller sets the scenario, or an accepted online challenge, and the mode BACK returns
// to before switching here.
class GUI_DeploymentGUI : public GUI_GameModeBase, public GUIButtonList
{
public:
    GUI_DeploymentGUI();
    ~GUI_DeploymentGUI() override;

    void Render() override;
    void OnKey(int keyCode) override;
    void Update() override;
    void LeftClick() override;
    void RightClick() override;
    void Activate() override;
    void Deactivate() override;
    void WheelUp() override;
    void WheelDown() override;
    bool OnClick(float x, float y) override { return false; }

    // Any other scenario than the held challenge's lets that challenge go.
    void SetScenario(SIM_Scenario* deployedFor);
    SIM_Scenario* GetScenario() const { return scenario; }
    void SetReturnMode(int mode) { returnMode = mode; }
    // An accepted online challenge: its scenario becomes the screen's, its fleet the enemy
    // shown on the right, and FIGHT hands both (the fleet copied) to the battle set-up,
    // since a challenge scenario has no fleet file of its own. The screen holds it until
    // another scenario or challenge is set, or BACK or Escape leave the screen.
    void SetChallenge(std::shared_ptr<SIM_ChallengeBattle> accepted);
    const std::shared_ptr<SIM_ChallengeBattle>& Challenge() const { return challenge; }

    void AddShip(SIM_ShipDesign* design, float screenX, float screenY);
    AddDesignResult CheckAddDesign(const SIM_ShipDesign& design) const;
    void UpdateFightButton();
    void BeginPlacingDesign(SIM_ShipDesign* design);
    void CancelPendingDesign();
    void RemoveOrderFromSelected(const std::string& behaviourName);
    void LoadDeployment(const std::string& path);
    void LoadEnemyFleet();
    void StartBattle();
    // False when FIGHT would meet no enemy: a custom scenario carries no fleet of its own (it
    // is fought once posted as a challenge), and a scenario whose enemy file is missing has
    // none either. Without this check such a battle was won the moment it began.
    bool HasEnemyToFight() const;
    void DrawMysteryText();
    void UpdateDifficultyButtons();
    void SetDifficulty(int difficulty);
    // The refreshes every change of the deployment asks for: design icons, FIGHT.
    void RefreshAfterChange();
    // Says over the map, for a few seconds, why a ship of the design was not added.
    void ShowRefusal(AddDesignResult why, const SIM_ShipDesign& design);
    // The words of that notice, or the empty text for an allowed design.
    std::string RefusalText(AddDesignResult why, const SIM_ShipDesign& design) const;
    // FIGHT (asking first for an inoperable fleet), BACK and Escape's quit.
    void Fight();
    // What the question before an inoperable fleet's battle says: the fleet's modules this
    // battle disables, each with the anomaly that disables it.
    std::string InoperableFleetText() const;
    void Back();
    void Quit();
    // Writes the icons' deployment to the path; false with a message on failure (the screen
    // stays).
    bool SaveDeployment(const std::string& path);
    // The working copy used for FIGHT and the trip to the designer.
    bool SaveTempDeployment();

    SIM_DeployedFleet* PlayerFleet() const { return playerFleet.get(); }
    bool DirectControl() const;

    enum Button
    {
        FIGHT,
        EASY,
        MEDIUM,
        HARD,
        POST_CHALLENGE,
        BACK,
        kButtonCount
    };
    GUI_ButtonText& GetButton(Button button) { return *buttons[button]; }

    GUIRect layout;
    SIM_Scenario* scenario = nullptr;
    std::unique_ptr<SIM_DeployedFleet> playerFleet;
    std::unique_ptr<SIM_DeployedFleet> enemyFleet;
    std::shared_ptr<SIM_ChallengeBattle> challenge;
    std::array<GUI_ButtonText*, kButtonCount> buttons{};
    CTexturedSprite backdropSprite;
    CTexturedSprite bottomBarSprite;
    GUI_FleetSummaryBar* summaryBar = nullptr;
    GUI_DeploymentDesignPicker* designPicker = nullptr;
    CTexturedSprite layoutBackground;
    std::array<std::string, 3> mysteryTexts;
    bool designPending = false;
    SIM_ShipDesign* pendingDesign = nullptr;
    CTexturedSprite ghostSprite;
    int returnMode = 3;
    GUIRect directControlBox;
    GUI_CheckButton* directControlCheck = nullptr;
    std::string directControlLabel;
    bool active = false;
    GUI_TimedNotice refusalNotice;

private:
    void CloseWindows();
    // Lets the held challenge go, and its scenario with it.
    void ReleaseChallenge();
    // What the screen says over the map: the refusal notice while it lasts, and how to begin
    // while the fleet is empty.
    void DrawMapNotices();
};

GUI_DeploymentGUI& GetDeploymentGUI();
