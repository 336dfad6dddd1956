#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/SIM_CampaignRef.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class GUI_CampaignDeploymentPicker;
class GUI_CampaignShipIcon;
class GUI_CheckButton;
class SIM_CampaignEncounter;
class SIM_CampaignEnemyFleet;
class SIM_CampaignFleet;
class SIM_DeployedFleet;
struct SIM_CampaignPendingBattle;

// The campaign's pre-battle screen: the committed ships wait in the picker at the left, the
// player places them in the world's zone (or lets auto-deploy do it), gives orders and
// presses FIGHT once every ship is placed. FIGHT posts the fleet online on a worker now and
// then; when the worker is done the placement is kept as the fleet's last deployment and
// the battle starts. It is no dialog to Escape.
class GUI_CampaignDeployment : public GUI_Dialog, public GUI_OneOpen<GUI_CampaignDeployment>
{
public:
    // What the battle is started from; the two fleets are the battle's own copies, which
    // live as long as the battle does.
    struct BattleStart
    {
        SIM_CampaignEncounter* world = nullptr;
        std::unique_ptr<SIM_DeployedFleet> player;
        std::unique_ptr<SIM_DeployedFleet> enemy;
        std::uint32_t seed = 0;
        bool playerAttacks = true;
        bool directControl = false;
        std::vector<SIM_CampaignFleet*> fleets;
        const SIM_CampaignEnemyFleet* aiFleet = nullptr;
    };
    using BattleStarter = std::function<void(BattleStart&)>;

    GUI_CampaignDeployment(SIM_CampaignPendingBattle* battle,
                           std::unique_ptr<SIM_DeployedFleet> enemy);
    ~GUI_CampaignDeployment() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;
    void OnKey(int keyCode) override;
    bool OnRightClick(float x, float y) override;
    void OnWheelUp() override;
    void OnWheelDown() override;
    bool IsDialog() override { return false; }

    // Opens the dialog for the battle with the enemy fleet the turn's worker prepared.
    static GUI_CampaignDeployment* Open(SIM_CampaignPendingBattle* battle);
    // The dialog's rectangle on a screen: m = min(W - 320, H - 16), m + 320 wide, m high,
    // centred, 20 px above the middle.
    static GUIRect DialogRect(int screenWidth, int screenHeight);
    // The enemy's attack orders reach as far as the world's weapon ranges do.
    static void ScaleEnemyAttackRanges(SIM_DeployedFleet& enemy, float multiplier);
    // The battle's start; the default starts the shown battle (tests fight it headless).
    static BattleStarter& Starter();
    static void StartShownBattle(BattleStart& start);

    static void OnFight(intptr_t);
    static void OnAutoRange(intptr_t);
    static void OnAutoDeploy(intptr_t);
    static void OnAnomalies(intptr_t);

    void RefreshFightButton();
    void DeployFromPicker(GUI_CampaignShipIcon* icon);
    void SaveLastDeployment();
    void LoadLastDeployment();
    // Whether the map point, cut to whole units, lies in the world's player deployment
    // rectangle, as the last deployment's positions are tested; false without a world.
    bool IsInsideDeploymentZone(float mapX, float mapY) const;
    void RemoveInvalidOrders();
    // The worker is done: the placement is kept and the battle starts (the dialog goes with
    // the campaign mode).
    void StartBattle();
    // A ship's deployment icon was deleted: its ship goes back to the picker.
    void ReturnIcon(class GUI_DeploymentIcon& icon);

    // The committed fleets that still exist, in the battle's order.
    std::vector<SIM_CampaignFleet*> LiveFleets() const;

    // The battle's committed fleets as the dialog opened; a fleet whose last ship is
    // scrapped meanwhile reads as null.
    std::vector<SIM_CampaignFleetRef> fleets;
    std::unique_ptr<SIM_DeployedFleet> playerFleet;
    SIM_CampaignPendingBattle* battle = nullptr;
    SIM_CampaignEncounter* world = nullptr;
    GUI_CampaignDeploymentPicker* picker = nullptr;
    std::unique_ptr<SIM_DeployedFleet> enemyFleet;
    GUI_ButtonText* fightButton = nullptr;
    GUI_ButtonText* autoRangeButton = nullptr;
    GUI_ButtonText* autoDeployButton = nullptr;
    GUI_ButtonText* anomaliesButton = nullptr;
    GUIRect mapArea;
    GUIRect checkBoxArea;
    GUI_CheckButton* directControl = nullptr;
    std::string checkBoxLabel;
    bool uploading = false;

private:
};
