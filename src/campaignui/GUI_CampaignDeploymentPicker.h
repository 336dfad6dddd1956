#pragma once
#include <memory>
#include <string>
#include <vector>

#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class GUI_CampaignShipIcon;
class GUI_DeploymentIcon;
class GUI_ScrollingWindow;
class SIM_DeployedShip;

// The ship column of the campaign deployment: the committed ships not yet placed, two
// icons of 64 x 78 px to a row, scrolled by rows. It owns every ship icon of the dialog;
// a placed icon stays with it, linked to its deployment icon, until that is deleted.
class GUI_CampaignDeploymentPicker : public GUI_WindowBase,
                                     public GUI_OneOpen<GUI_CampaignDeploymentPicker>
{
public:
    static constexpr int kIconWidth = 64;
    static constexpr int kIconHeight = 78;
    // On the first layout the icons appear one after another, this far apart.
    static constexpr float kAppearStepMs = 35.0f;

    GUI_CampaignDeploymentPicker();
    ~GUI_CampaignDeploymentPicker() override;

    void Draw() override;
    bool OnClick(float x, float y) override;

    // Every ship of the dialog's committed fleets, in order, waiting.
    void BuildIcons();
    // After the rectangle is set: the scroll bar at the right, then the rows.
    void Layout();
    void Relayout();
    void MarkDeployed(GUI_CampaignShipIcon* shipIcon, GUI_DeploymentIcon* deploymentIcon);
    void ReturnIcon(GUI_DeploymentIcon& deploymentIcon);
    // The waiting icon of that ship id and exactly that name, or null.
    GUI_CampaignShipIcon* FindShipIcon(int shipId, const std::string& name) const;
    // Every waiting ship into the zone by the campaign's auto-deploy rule.
    void AutoDeploy();
    // A deployment icon of the campaign kind for a record already in the dialog's fleet.
    GUI_DeploymentIcon* PlaceRecord(GUI_CampaignShipIcon* shipIcon, SIM_DeployedShip& record);

    GUI_ScrollingWindow* scroller = nullptr;
    std::vector<GUI_CampaignShipIcon*> waiting;
    std::vector<GUI_CampaignShipIcon*> placed;
    int columns = 1;
    bool firstLayout = true;
    // Waiting icons laid out in the visible rows.
    std::vector<GUI_CampaignShipIcon*> shown;
    int shownRows = 0;

private:
    std::vector<std::unique_ptr<GUI_CampaignShipIcon>> icons_;
};
