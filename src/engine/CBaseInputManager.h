#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/KeyboardDevice.h"
#include "platform/MouseMessageSource.h"

// The keyboard, read once a frame as a key state and buffered presses, and the mouse, from
// the window's button and wheel messages and the cursor position. The game's own input
// manager derives from it and overrides the event slots.
class CBaseInputManager
{
public:
    CBaseInputManager();
    virtual ~CBaseInputManager();
    CBaseInputManager(const CBaseInputManager&) = delete;
    CBaseInputManager& operator=(const CBaseInputManager&) = delete;

    // Once a frame: the mouse, then the keyboard.
    virtual void Update();
    virtual void OnWheelUp() {}
    virtual void OnWheelDown() {}
    virtual void OnLeftButtonDown() { leftButtonHeld_ = true; }
    virtual void OnLeftButtonUp() { leftButtonHeld_ = false; }
    virtual void OnRightButtonDown() {}
    virtual void OnRightButtonUp() {}
    virtual void OnKeyDown(int keyCode) {}

    // Sets up the keyboard for the game window; mouse messages are forwarded from then on.
    void Init();
    void UpdateMouse();
    void GetKeyboardData();
    // What the window delivers; ignored until Init has succeeded.
    void OnMouseMessage(platform::MouseMessage message, int32_t value);
    bool IsControlDown() const;

    float MouseX() const { return mouseX_; }
    float MouseY() const { return mouseY_; }
    bool IsLeftButtonHeld() const { return leftButtonHeld_; }
    int StillCount() const { return stillCount_; }
    bool IsDoubleClick() const { return doubleClick_; }
    bool IsKeyDown(int keyCode) const;

    // The devices behind the manager, for tests that feed them events.
    platform::KeyboardDevice* Keyboard() { return keyboard_.get(); }
    platform::MouseMessageSource* Mouse() { return mouse_.get(); }

    // How far the mouse may wander, in pixels either way, and still count as resting.
    static constexpr float kStillDistance = 12.0f;

protected:
    // Logs the failed step and the result, then tells the user in a warning box.
    static void ReportError(platform::InputResult result, std::string_view stepName);

    float mouseX_ = 100.0f;
    float mouseY_ = 100.0f;
    bool leftButtonHeld_ = false;
    int stillCount_ = 0;
    float restX_ = 0.0f;
    float restY_ = 0.0f;
    platform::KeyboardDevice::KeyState keyState_{};
    platform::KeyboardDevice::EventBuffer eventBuffer_{};
    std::unique_ptr<platform::KeyboardDevice> keyboard_;
    std::unique_ptr<platform::MouseMessageSource> mouse_;
    bool doubleClick_ = false;
    bool initialised_ = false;
};
