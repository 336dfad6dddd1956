/*
 * Passes clicks, wheel turns and keys to the current game mode or the navigation, and repeats a
 * held key. OnKeyDown delivers a key at once and remembers it with its time; Update then drives
 * the repeats from that record. Update also clears the mouse claims, so a window that wants the
 * mouse must claim it again afterwards.
 */
#include "app/CInput.h"

#include "app/GUI_GameModeBase.h"
#include "app/GUI_Tutorial.h"
#include "app/GameNavigation.h"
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

// The first repeat waits kRepeatDelay from the press, later ones kRepeatInterval from the last
// repeat. A call sends at most one repeat, however late it comes, and a released key ends the
// series.
void CInput::UpdateKeyRepeat(float now)
{
    if (heldKey == 0)
    {
        return;
    }
    if (!IsKeyDown(heldKey))
    {
        heldKey = 0;
        repeating = false;
        return;
    }
    bool repeat = false;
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
    // Without a current mode the wheel does nothing.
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
    CBaseInputManager::OnLeftButtonDown();
    // While the tutorial blocks input, only the elements it allows take the click.
    if (GetTutorial().blocking)
    {
        GetTutorial().ClickAllowedElements(MouseX(), MouseY());
        return;
    }
    if (auto* mode = CurrentMode())
    {
        mode->LeftClick();
    }
}

void CInput::OnRightButtonDown()
{
    if (inputBlocked || GetTutorial().blocking)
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
