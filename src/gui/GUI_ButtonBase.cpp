/*
 * Gives a button its hover state, click action and tooltip. Each update works out hover from the
 * mouse, unless a window has taken the mouse, and a click inside runs the callback at once or
 * hands it to the screen fader.
 */
#include "gui/GUI_ButtonBase.h"

#include "gui/CInput.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_ScreenFader.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_TutorialHooks.h"

GUI_ButtonBase::GUI_ButtonBase(GUI_Callback callback, intptr_t userData)
    : callback(std::move(callback)), userData(userData)
{
}

GUI_ButtonBase::~GUI_ButtonBase()
{
    TutorialHooks()->ElementGone(this);
}

bool GUI_ButtonBase::MouseInside()
{
    return IsInside(GetInput().MouseX(), GetInput().MouseY());
}

bool GUI_ButtonBase::OnClick(float x, float y)
{
    if (!IsInside(x, y))
        return false;
    // A disabled button does nothing here, yet the click still counts as taken, so the owning list
    // offers it to no further button.
    Activate();
    return true;
}

void GUI_ButtonBase::Draw()
{
    if (tooltip_)
        tooltip_->Draw();
    // Catches a mouse that has left since the last update.
    if (hover == 1 && !MouseInside())
        hover = 0;
}

void GUI_ButtonBase::SetRect(float left, float top, float right, float bottom)
{
    GUI_BaseElement::SetRect(left, top, right, bottom);
}

void GUI_ButtonBase::Activate()
{
    if (!enabled || !callback)
        return;
    if (!muted)
        GetSoundManager().PlayGuiSound(0);
    // The callback may delete this button, so nothing after it touches a member. The fader also
    // gets ownerAlive, the owning list's flag that turns false when the list is destroyed.
    if (deferred)
        GetScreenFader().FadeOutAndCall(callback, userData, ownerAlive);
    else
        callback(userData);
}

void GUI_ButtonBase::Update()
{
    CInput& input = GetInput();
    if (input.mouseTaken)
    {
        hover = 0;
        return;
    }
    if (!MouseInside())
    {
        hover = 0;
        return;
    }
    hover = enabled ? 1 : 0;
    if (enabled)
        SetHandCursor();
    // Disabled buttons show their tooltip too. The count must exceed the delay: with a delay of 30
    // it wakes at 31.
    if (tooltip_ && input.StillCount() > tooltip_->delay)
        tooltip_->level = 1.0f;
}

void GUI_ButtonBase::SetTooltip(const std::string& text, int delay)
{
    tooltip_ = std::make_unique<GUI_Tooltip>(text, delay);
}
