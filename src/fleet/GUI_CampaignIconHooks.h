#pragma once
#include "engine/GHook.h"

class GUI_DeployedShipModuleIcon;
class GUI_DeploymentIcon;

// What the deployment icons ask of the campaign's deployment dialog: a deleted icon of the
// campaign kind gives its ship back to the dialog's list, and a campaign ship's module icon
// opens its right-click menu. The null does nothing (no dialog).
class GUI_CampaignIconHooks
{
public:
    virtual ~GUI_CampaignIconHooks() = default;
    // Called while the icon still holds its ship record.
    virtual void IconDeleted(GUI_DeploymentIcon& icon) = 0;
    virtual void ModuleRightClicked(GUI_DeployedShipModuleIcon& icon) = 0;
};

class GUI_NullCampaignIconHooks final : public GUI_CampaignIconHooks
{
public:
    void IconDeleted(GUI_DeploymentIcon&) override {}
    void ModuleRightClicked(GUI_DeployedShipModuleIcon&) override {}
};

GHook<GUI_CampaignIconHooks>& CampaignIconHooks();
