#pragma once
#include <memory>
#include <vector>

#include "engine/GUI_BaseElement.h"

class GUI_ButtonBase;

// An element that owns a list of buttons, updates them, offers them clicks and draws them.
// The base of every window and of the menu-like game modes.
class GUIButtonList : public GUI_BaseElement
{
public:
    GUIButtonList();
    ~GUIButtonList() override;

    // Takes the button and returns it; a null button is reported and ignored.
    virtual GUI_ButtonBase* AddButton(std::unique_ptr<GUI_ButtonBase> button);
    // Every button's Update, visible or not.
    virtual void Update();

    // Offers a left click at the mouse position to the visible buttons; true at the first
    // that takes it. The walk ends there, since the button's action may have deleted this
    // list.
    bool ClickButtons();
    // Every visible button, then the text batch so labels lie over their frames.
    void DrawButtons();
    void DeleteButtons();

    const std::vector<std::unique_ptr<GUI_ButtonBase>>& Buttons() const { return buttons_; }

    // Builds a button of type T in place and adds it.
    template <class T, class... Args> T* MakeButton(Args&&... args)
    {
        auto button = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = button.get();
        AddButton(std::move(button));
        return raw;
    }

    // False once this list has been destroyed; walks that run callbacks hold a copy and
    // stop when it turns false.
    std::shared_ptr<const bool> AliveToken() const { return alive_; }

protected:
    std::vector<std::unique_ptr<GUI_ButtonBase>> buttons_;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
