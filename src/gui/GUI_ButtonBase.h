#pragma once
#include <memory>
#include <string>

#include "engine/GUI_BaseElement.h"
#include "gui/GUI_Callback.h"

class GUI_Tooltip;
class GUI_WindowBase;

// A clickable element: a callback with one user word, enabled and visible flags, an optional
// tooltip, and two flags that change what a click does (muted: no click sound; deferred:
// the callback runs after the screen has faded out). Buttons live in a GUIButtonList.
class GUI_ButtonBase : public GUI_BaseElement
{
public:
    GUI_ButtonBase(GUI_Callback callback, intptr_t userData);
    ~GUI_ButtonBase() override;

    // Activates the button when the click is inside it; a disabled button still takes it.
    bool OnClick(float x, float y) override;
    void Draw() override;
    void SetRect(float left, float top, float right, float bottom) override;
    virtual void Activate();
    virtual void Update();

    void SetTooltip(const std::string& text, int delay);
    GUI_Tooltip* Tooltip() const { return tooltip_.get(); }

    int hover = 0;
    GUI_Callback callback = nullptr;
    intptr_t userData = 0;
    GUI_WindowBase* parentWindow = nullptr;
    // Set by the list that holds the button: a deferred action waits for the fade, and is
    // dropped if the list has gone by then.
    std::shared_ptr<const bool> ownerAlive;
    bool enabled = true;
    bool visible = true;
    bool muted = false;
    bool deferred = false;

protected:
    bool MouseInside();

    std::unique_ptr<GUI_Tooltip> tooltip_;
};
