/*
 * Gathers keyboard and mouse input and hands it to the On... handlers. Update, meant to run once
 * per frame, polls the pointer and then replays the buffered key events, while mouse buttons and
 * the wheel arrive separately through a message handler set up in Init. Both paths share the
 * pointer position and the key state that handlers may query. Until Init has run, no keys are read
 * and no mouse messages are handled.
 */
#include "engine/CBaseInputManager.h"

#include <cmath>
#include <string>

#include "engine/GDebugLog.h"
#include "platform/KeyCodes.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"

namespace
{
// Used for the log only. Results without a case of their own, such as InputLost, are logged as
// "Unknown Error".
std::string_view ResultName(platform::InputResult result)
{
    switch (result)
    {
    case platform::InputResult::NothingDone:
        return "S_FALSE";
    case platform::InputResult::OtherAppHasPriority:
        return "DIERR_OTHERAPPHASPRIO";
    case platform::InputResult::NotInitialized:
        return "DIERR_NOTINITIALIZED";
    case platform::InputResult::InvalidParam:
        return "DIERR_INVALIDPARAM";
    default:
        return "Unknown Error";
    }
}
} // namespace

CBaseInputManager::CBaseInputManager() = default;

CBaseInputManager::~CBaseInputManager() = default;

// The mouse goes first so that key handlers find this frame's pointer position.
void CBaseInputManager::Update()
{
    UpdateMouse();
    GetKeyboardData();
}

// Can be run again: the keyboard device is replaced, but the mouse source is kept. After a failed
// Acquire, initialised_ stays false and mouse messages are ignored.
void CBaseInputManager::Init()
{
    doubleClick_ = false;
    GetDebugLog().WriteLine("Initialising Direct Input");
    initialised_ = false;
    // Destroys the old device before the new one is made; assigning alone would have both alive
    // for a moment.
    keyboard_.reset();

    keyboard_ = std::make_unique<platform::KeyboardDevice>();
    const platform::InputResult acquired = keyboard_->Acquire();
    // Without the focus the device is acquired again on a later read.
    if (acquired != platform::InputResult::Ok && acquired != platform::InputResult::NothingDone &&
        acquired != platform::InputResult::OtherAppHasPriority)
    {
        ReportError(acquired, "Acquire");
        return;
    }
    // The handler holds a pointer to this object and checks initialised_ on each message, so one
    // registration serves every later Init.
    if (!mouse_)
    {
        mouse_ = std::make_unique<platform::MouseMessageSource>();
        mouse_->SetHandler(
            [this](platform::MouseMessage message, int32_t value)
            {
                if (initialised_)
                    OnMouseMessage(message, value);
            });
    }
    initialised_ = true;
    GetDebugLog().WriteLine("Finished Initialising Direct Input");
}

void CBaseInputManager::ReportError(platform::InputResult result, std::string_view stepName)
{
    GetDebugLog().WriteLine(stepName);
    GetDebugLog().WriteLine(ResultName(result));
    platform::ShowMessageBox("ERROR IN FUNCTION:", std::string(stepName),
                             platform::MessageBoxIcon::Warning);
}

void CBaseInputManager::GetKeyboardData()
{
    if (!keyboard_)
        return;
    // Keys pressed and released within one frame (a quick Shift+letter) would be lost if a
    // handler read the end-of-frame state, so handlers see the state as of their own event.
    platform::KeyboardDevice::KeyState current{};
    // Taken before the events are replayed, but stored in keyState_ only once the handlers have
    // run.
    keyboard_->GetState(current);
    int count = 0;
    const platform::InputResult result = keyboard_->GetEvents(eventBuffer_, count);
    if (result == platform::InputResult::InputLost || result == platform::InputResult::NotAcquired)
    {
        // After a loss of the device no key events are replayed; the current state is adopted and
        // the device acquired again without an error box.
        keyState_ = current;
        keyboard_->Acquire();
        return;
    }
    if (result != platform::InputResult::Ok)
    {
        keyState_ = current;
        ReportError(result, "GetKeyboardData");
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        // Bit 0x80 marks a press. For Shift down, A down, A up, Shift up within one frame, the
        // handler for A still finds Shift held, although both are up in current. The state is set
        // before the call, so a handler also sees its own key as down.
        const platform::KeyEvent& event = eventBuffer_[static_cast<size_t>(i)];
        if (event.keyCode < keyState_.size())
            keyState_[event.keyCode] = static_cast<uint8_t>(event.data & 0x80);
        if (event.data & 0x80)
            OnKeyDown(static_cast<int>(event.keyCode));
    }
    // Brings the state back in line with the device, whatever the replay left in it.
    keyState_ = current;
}

void CBaseInputManager::UpdateMouse()
{
    // Compares the position from the last read with the resting point, before the new read below.
    // The resting point stays put while the pointer is near it, so a slow drift adds up and
    // finally resets the count.
    if (std::abs(mouseX_ - restX_) < kStillDistance && std::abs(mouseY_ - restY_) < kStillDistance)
        ++stillCount_;
    else
    {
        stillCount_ = 0;
        restX_ = mouseX_;
        restY_ = mouseY_;
    }
    int x = 0;
    int y = 0;
    platform::GetMousePosition(x, y);
    mouseX_ = static_cast<float>(x);
    mouseY_ = static_cast<float>(y);
}

void CBaseInputManager::OnMouseMessage(platform::MouseMessage message, int32_t value)
{
    // A press belongs where the pointer was when it happened. A move and a press that arrive
    // between two frames (a quick flick onto the next screen's button) would otherwise be
    // handled at the position of the frame before, and miss.
    int x = 0;
    int y = 0;
    platform::GetMousePosition(x, y);
    mouseX_ = static_cast<float>(x);
    mouseY_ = static_cast<float>(y);
    switch (message)
    {
    case platform::MouseMessage::LeftDown:
        doubleClick_ = false;
        OnLeftButtonDown();
        break;
    case platform::MouseMessage::LeftDoubleClick:
        // Set before the handler runs, so that it can tell the two kinds of press apart; the flag
        // holds until the next left press.
        doubleClick_ = true;
        OnLeftButtonDown();
        break;
    case platform::MouseMessage::LeftUp:
        OnLeftButtonUp();
        break;
    case platform::MouseMessage::RightDown:
        OnRightButtonDown();
        break;
    case platform::MouseMessage::RightUp:
        OnRightButtonUp();
        break;
    case platform::MouseMessage::Wheel:
        // Only the sign counts: one message gives one step, however large its value.
        if (value > 0)
            OnWheelUp();
        else
            OnWheelDown();
        break;
    default:
        break;
    }
}

bool CBaseInputManager::IsControlDown() const
{
    return IsKeyDown(keycode::LeftControl) || IsKeyDown(keycode::RightControl);
}

bool CBaseInputManager::IsKeyDown(int keyCode) const
{
    // The range check comes first, so a code of -1 or one past the table reads as not pressed.
    return keyCode >= 0 && keyCode < platform::KeyboardDevice::kKeyCount &&
           keyState_[static_cast<size_t>(keyCode)] != 0;
}
