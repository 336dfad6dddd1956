/*
 * Passes mouse and key events on to the current game mode or the navigation, and repeats a held
 * key by the millisecond clock. Left and right clicks must first get past the block flag and the
 * input filter; wheel turns and keys are sent on here without either check. A key press records
 * the key and its time, which the per-frame update then compares with the clock.
 */
#include "gui/CInput.h"

#include "gui/GUI_GameModeBase.h"
#include "gui/GUI_InputFilter.h"
#include "gui/GameNavigation.h"
#include "platform/Clock.h"

namespace
{
float NowMs()
{
    return static_cast<float>(platform::MillisecondClock());
}

GUI_GameModeBase* CurrentMode()
{
    return Navigation().GetMode();
}
} // namespace

void CInput::Update()
{
    windowUnderMouse = nullptr;
    CBaseInputManager::Update();
    mouseTaken = false;
    UpdateKeyRepeat(NowMs());
}

void CInput::UpdateKeyRepeat(float now)
{
    if (heldKey == 0)
    {
        return;
    }
    // Release is found by polling here; key code 0 stands for no held key.
    if (!IsKeyDown(heldKey))
    {
        heldKey = 0;
        repeating = false;
        return;
    }
    bool repeat = false;
    // A key pressed at 1000 repeats at 1500 at the earliest, then from 1570, 70 ms after the
    // previous repeat.
    if (!repeating && now - keyDownTime >= kRepeatDelay)
    {
        repeating = true;
        repeat = true;
    }
    else if (repeating && now - lastRepeatTime >= kRepeatInterval)
    {
        repeat = true;
    }
    if (repeat)
    {
        Navigation().OnKey(heldKey);
        lastRepeatTime = now;
    }
}

void CInput::OnWheelUp()
{
    if (auto* mode = CurrentMode())
    {
        mode->WheelUp();
    }
}

void CInput::OnWheelDown()
{
    if (auto* mode = CurrentMode())
    {
        mode->WheelDown();
    }
}

void CInput::OnLeftButtonDown()
{
    if (inputBlocked)
    {
        return;
    }
    // Runs before the filter is asked, so the base class sees presses the filter holds back, but
    // not those stopped by inputBlocked.
    CBaseInputManager::OnLeftButtonDown();
    // While a filter (the tutorial) holds clicks back, only what it lets through takes one.
    if (InputFilter()->BlocksClicks())
    {
        InputFilter()->HeldBackLeftClick(MouseX(), MouseY());
        return;
    }
    if (auto* mode = CurrentMode())
    {
        mode->LeftClick();
    }
}

void CInput::OnRightButtonDown()
{
    if (inputBlocked || InputFilter()->BlocksClicks())
    {
        return;
    }
    if (auto* mode = CurrentMode())
    {
        mode->RightClick();
    }
}

void CInput::OnKeyDown(int keyCode)
{
    Navigation().OnKey(keyCode);
    heldKey = keyCode;
    keyDownTime = NowMs();
}

CInput& GetInput()
{
    static CInput input;
    return input;
}
