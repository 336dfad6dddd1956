#pragma once

class GUI_TextEditWindow;

// The interface of every screen. Each screen is one object built on first use by its
// accessor and kept until exit; switching modes never destroys one.
class GUI_GameModeBase
{
public:
    virtual ~GUI_GameModeBase() = default;

    virtual void Render() {}
    virtual void OnKey(int keyCode);
    virtual void Update() {}
    virtual void LeftClick() {}
    virtual void RightClick() {}
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void WheelUp() {}
    virtual void WheelDown() {}

    // The text field that receives typed keys, none when null.
    GUI_TextEditWindow* keyboardFocus = nullptr;
};
