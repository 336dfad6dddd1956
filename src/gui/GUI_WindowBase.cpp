/*
 * Gives a window its behaviour: it passes input on to child windows and buttons, can be dragged,
 * and removes the references to itself when destroyed. A click is offered to the children first,
 * then to the buttons, and last counts for the window itself. Update claims the mouse through the
 * shared CInput, so windows updated later in the frame drop their hover. Click and wheel handlers
 * may delete windows, so those walks use a snapshot of the children and check alive tokens before
 * touching a window again.
 */
#include "gui/GUI_WindowBase.h"

#include <algorithm>

#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/ScreenSize.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonBase.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_TutorialHooks.h"
#include "gui/GUI_WindowManager.h"
#include "platform/GfxDevice.h"

namespace
{
// The token is shared, so it can still be read after the window is gone. Check it before using the
// raw pointer, which does not keep the window alive.
struct ChildRef
{
    GUI_WindowBase* window;
    std::shared_ptr<const bool> alive;
};

std::vector<ChildRef> Snapshot(const std::vector<std::unique_ptr<GUI_WindowBase>>& children)
{
    std::vector<ChildRef> refs;
    refs.reserve(children.size());
    for (const auto& child : children)
        refs.push_back({child.get(), child->AliveToken()});
    return refs;
}
} // namespace

GUI_WindowBase::GUI_WindowBase() = default;

GUI_WindowBase::~GUI_WindowBase()
{
    TutorialHooks()->ElementGone(this);
    // Instance gives null while the manager itself is being destroyed. The cursor set and the
    // input are then left alone too, as they may already be gone.
    GUI_WindowManager* manager = GUI_WindowManager::Instance();
    if (manager)
        manager->ForgetWindow(this);
    if (parent_)
    {
        // Only reached when the parent let go of ownership without detaching first.
        parent_ = nullptr;
    }
    DeleteChildWindows();
    if (manager)
    {
        // A window that goes while the frame still points at it must not be reached again.
        if (GetCursors().draggedWindow == this)
            GetCursors().draggedWindow = nullptr;
        if (GetInput().windowUnderMouse == this)
            GetInput().windowUnderMouse = nullptr;
    }
}

// Returns true when the click is used up. Children and buttons are offered clicks outside the
// rectangle as well; only coming to the front and swallowing depend on IsInside. Either
// swallowsClicks or frontOnClick is enough to swallow a click inside.
bool GUI_WindowBase::OnClick(float x, float y)
{
    if (!visible)
        return false;
    if (IsInside(x, y) && frontOnClick)
        BringToFront();
    // Also true when a child's action destroyed this window, so nothing after it touches a dead
    // object.
    if (OfferToChildren(&GUI_WindowBase::OnClick, x, y))
        return true;
    if (ClickButtons())
        return true;
    return (swallowsClicks || frontOnClick) && IsInside(x, y);
}

void GUI_WindowBase::Draw()
{
    if (visible)
        DrawButtons();
}

GUI_ButtonBase* GUI_WindowBase::AddButton(std::unique_ptr<GUI_ButtonBase> button)
{
    GUI_ButtonBase* added = GUIButtonList::AddButton(std::move(button));
    if (added)
        added->parentWindow = this;
    return added;
}

// Relies on windows being updated front to back: the first one under the mouse takes it. A window
// that finds the mouse taken skips its drag, children and buttons for this frame.
void GUI_WindowBase::Update()
{
    if (!visible)
        return;
    CInput& input = GetInput();
    if (input.mouseTaken)
    {
        // Hidden from the mouse this frame: no button of it may stay lit from the last one.
        ClearHover();
        return;
    }
    if (draggable)
        UpdateDrag();
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->Update();
    GUIButtonList::Update();
    // Runs after the children, so a parent that also contains the mouse replaces the child that
    // was stored in windowUnderMouse.
    if (takesMouse && IsInside(input.MouseX(), input.MouseY()))
    {
        input.mouseTaken = true;
        input.windowUnderMouse = this;
    }
}

void GUI_WindowBase::ClearHover()
{
    for (const auto& button : Buttons())
        button->hover = 0;
    for (const auto& child : children_)
        child->ClearHover();
}

bool GUI_WindowBase::OnRightClick(float x, float y)
{
    if (!visible)
        return false;
    return OfferToChildren(&GUI_WindowBase::OnRightClick, x, y);
}

bool GUI_WindowBase::OfferToChildren(bool (GUI_WindowBase::*handler)(float, float), float x,
                                     float y)
{
    std::shared_ptr<const bool> alive = AliveToken();
    for (const ChildRef& child : Snapshot(children_))
    {
        if (!*child.alive)
            continue;
        // The handler is a pointer to a virtual function, so the child's own override runs.
        if ((child.window->*handler)(x, y))
            return true;
        if (!*alive)
            return true; // a child's action closed this window
    }
    return false;
}

// Reaches every visible child, wherever the mouse is, and stops as soon as a call has destroyed
// this window.
void GUI_WindowBase::CallVisibleChildren(void (GUI_WindowBase::*call)())
{
    std::shared_ptr<const bool> alive = AliveToken();
    for (const ChildRef& child : Snapshot(children_))
    {
        if (!*alive)
            return;
        if (*child.alive && child.window->visible)
            (child.window->*call)();
    }
}

void GUI_WindowBase::OnWheelUp()
{
    CallVisibleChildren(&GUI_WindowBase::OnWheelUp);
}

void GUI_WindowBase::OnWheelDown()
{
    CallVisibleChildren(&GUI_WindowBase::OnWheelDown);
}

void GUI_WindowBase::BringToFront()
{
    GetWindowManager().BringToFront(this);
}

void GUI_WindowBase::BeginDrag()
{
    GUI_CursorSet& cursors = GetCursors();
    ReportAssertFailure(cursors.draggedWindow == nullptr, "GUI_WindowBase", 291);
    dragging = true;
    cursors.draggedWindow = this;
    // Keeps the grabbed point under the mouse: grabbed at x = 250 with left = 200 the offset is
    // 50, so a mouse at 300 puts left at 250.
    grabOffsetX = GetInput().MouseX() - static_cast<float>(rect.left);
    grabOffsetY = GetInput().MouseY() - static_cast<float>(rect.top);
}

void GUI_WindowBase::UpdateDrag()
{
    CInput& input = GetInput();
    const float mouseX = input.MouseX();
    const float mouseY = input.MouseY();
    if (dragging)
    {
        if (input.IsLeftButtonHeld())
        {
            const ScreenSizeInfo& screen = ScreenSize();
            int left = static_cast<int>(mouseX - grabOffsetX);
            int top = static_cast<int>(mouseY - grabOffsetY);
            // Keeps the window on the screen: 300 wide on a 1024 wide screen, left stays within 0
            // to 724. The upper limit is applied last, so it wins for a window wider than the
            // screen, whose left turns negative.
            left = std::min(std::max(left, 0), screen.width - width);
            top = std::min(std::max(top, 0), screen.height - height);
            rect = {left, top, left + width, top + height};
        }
        else
        {
            dragging = false;
            OnDragEnd();
            if (GetCursors().draggedWindow == this)
                GetCursors().draggedWindow = nullptr;
        }
    }
    else if (input.IsLeftButtonHeld() && IsInside(mouseX, mouseY) &&
             GetCursors().draggedWindow == nullptr)
    {
        // The button only has to be held, not freshly pressed. The test for no other dragged
        // window is what BeginDrag asserts.
        BeginDrag();
    }
    if (!Children().empty())
        UpdateChildPositions();
}

void GUI_WindowBase::AddToWindowManager()
{
    GUI_WindowManager& manager = GetWindowManager();
    // Leaving the list first makes a repeated call move the window to the front.
    if (registered)
        manager.RemoveWindow(this);
    manager.AddWindow(this);
    registered = true;
}

void GUI_WindowBase::MakeModal()
{
    if (modal)
        return;
    modal = true;
    GetWindowManager().AddModal(this);
}

GUI_WindowBase* GUI_WindowBase::AddChildWindow(std::unique_ptr<GUI_WindowBase> child)
{
    if (!child)
        return nullptr;
    GUI_WindowBase* raw = child.get();
    children_.push_back(std::move(child));
    raw->parent_ = this;
    return raw;
}

std::unique_ptr<GUI_WindowBase> GUI_WindowBase::RemoveChildWindow(GUI_WindowBase* child)
{
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& owned) { return owned.get() == child; });
    if (it == children_.end())
        return nullptr;
    // Ownership is taken out before the erase, which would otherwise delete the window. Clearing
    // parent_ then keeps ReleaseWindow from looking for it here.
    std::unique_ptr<GUI_WindowBase> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    RemoveChild(owned.get());
    return owned;
}

void GUI_WindowBase::DrawChildWindows()
{
    CallVisibleChildren(&GUI_WindowBase::Draw);
}

void GUI_WindowBase::LeaveOutCoveredPixels(const std::vector<GUIRect>& paintedLater)
{
    platform::GfxDevice* device = GetD3DEngine().Device();
    const GUI_WindowManager* manager = GUI_WindowManager::Instance();
    if (device == nullptr || manager == nullptr)
        return;
    // CoverAfter answers with an empty list outside DrawWindows, so only paintedLater counts
    // there. DrawWindows resets the occluders after each window's Draw.
    std::vector<platform::PixelRect> rects;
    for (const GUIRect& area : manager->CoverAfter(this))
        rects.push_back({area.left, area.top, area.right, area.bottom});
    for (const GUIRect& area : paintedLater)
        rects.push_back({area.left, area.top, area.right, area.bottom});
    device->SetOccluders(std::move(rects));
}

void GUI_WindowBase::DeleteChildWindows()
{
    // The front is read afresh each turn, and each child is detached before its destructor runs.
    while (!children_.empty())
    {
        std::unique_ptr<GUI_WindowBase> doomed = RemoveChildWindow(children_.front().get());
        doomed.reset();
    }
}

GHook<GUI_WindowBase::PositionMemory>& GUI_WindowBase::WindowPositionMemory()
{
    class NullPositionMemory final : public PositionMemory
    {
    public:
        void Remember(const std::string&, float, float) override {}
        bool Find(const std::string&, float&, float&) override { return false; }
    };
    return StaticHook<PositionMemory, NullPositionMemory>("window position memory");
}

void GUI_WindowBase::SavePosition()
{
    // The name is the key, so windows with the same name share one remembered position and unnamed
    // ones have none.
    if (!GetName().empty())
        WindowPositionMemory()->Remember(GetName(), static_cast<float>(rect.left),
                                         static_cast<float>(rect.top));
}

void GUI_WindowBase::RestorePosition()
{
    float x = 0.0f;
    float y = 0.0f;
    if (!GetName().empty() && WindowPositionMemory()->Find(GetName(), x, y))
        SetPosition(x, y);
}

bool IsMouseOver(GUI_BaseElement& element)
{
    return element.IsInside(GetInput().MouseX(), GetInput().MouseY());
}
