#pragma once
#include "engine/CBaseInputManager.h"

class GUI_WindowBase;

// The game's input manager: turns keys, clicks and wheel turns into calls on the current
// game mode, and repeats a held key (once at once, again after 500 ms, then every 70 ms).
class CInput : public CBaseInputManager
{
public:
    static constexpr float kRepeatDelay = 500.0f;
    static constexpr float kRepeatInterval = 70.0f;

    void Update() override;
    void OnWheelUp() override;
    void OnWheelDown() override;
    void OnLeftButtonDown() override;
    void OnRightButtonDown() override;
    void OnRightButtonUp() override {}
    void OnKeyDown(int keyCode) override;

    // Key repeat against a given clock value (ms); Update calls it with the millisecond clock.
    void UpdateKeyRepeat(float now);

    float lastRepeatTime = 0.0f;
    int heldKey = 0;
    float keyDownTime = 0.0f;
    bool repeating = false;
    // A window under the mouse took the mouse this frame.
    bool mouseTaken = false;
    GUI_WindowBase* windowUnderMouse = nullptr;
    // While set, mouse clicks are ignored (fades, deferred actions, waiting screens).
    bool inputBlocked = false;
};

CInput& GetInput();
