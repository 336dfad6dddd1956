#pragma once
#include <string>

#include "engine/GHook.h"

// What the front end's windows ask of screens that come with other subsystems: the scenario
// editor and the campaign install themselves. The null answers by doing nothing: no editor
// list rebuilt, no campaign dialog reopened.
class GUI_FrontendHooks
{
public:
    virtual ~GUI_FrontendHooks() = default;
    // The supply-limit editor saved its limits into the scenario being edited.
    virtual void SupplyLimitsSaved() = 0;
    // A race selector opened by a new campaign has gone (a race chosen or closed).
    virtual void CampaignRaceSelectorClosed() = 0;
    // The main menu's campaign button: the campaign loader, or why it is not offered yet.
    // Screens that install themselves for other reasons need not answer it.
    virtual void OpenCampaignLoader() {}
    // The loading screen of a campaign battle: the opponent's panel over the campaign's
    // backdrop. Screens that install themselves for other reasons need not answer it.
    virtual void DrawCampaignLoadingPanel() {}
};

GHook<GUI_FrontendHooks>& FrontendHooks();
