#pragma once
#include "engine/GHook.h"

class GUI_GameModeBase;

// How screens move between modes and ask the frame for its few requests, without knowing
// the frame that holds every screen. The frame installs itself at start-up.
//
// The null implementation only keeps the mode id and object it is given: SetMode records the
// id and keeps the current object (it knows no screens), SwitchMode records both without
// activating anything, OnKey hands the key to the current mode, and Shutdown and
// TakeScreenshot do nothing.
class GameNavigation
{
public:
    virtual ~GameNavigation() = default;

    // Switches to the screen of a GameModeId (ids without a screen give the battle).
    virtual void SetMode(int id) = 0;
    // The old mode's Deactivate, then the new one's Activate, unless the mode stays the
    // same or there was none before.
    virtual void SwitchMode(int id, GUI_GameModeBase* next) = 0;
    virtual int GetModeId() const = 0;
    virtual GUI_GameModeBase* GetMode() const = 0;

    // A key the input delivers: the frame's own keys first, then the current mode's.
    virtual void OnKey(int keyCode) = 0;
    // Leaves the game: the current mode is deactivated and everything is released.
    virtual void Shutdown() = 0;
    // Saves the next frame as a picture in the user root.
    virtual void TakeScreenshot() = 0;
};

GHook<GameNavigation>& NavigationHook();
// The installed navigation, or the null one.
GameNavigation& Navigation();
// True when the current mode is the campaign's.
bool InCampaignMode();
