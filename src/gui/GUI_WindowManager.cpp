/*
 * Keeps the floating windows in order and hands them updates, input and drawing. The end of
 * windows_ is the front: drawing walks towards it and input walks away from it, with dialogs
 * counted above all others in both. While modal_ holds a window, updates and input go to modal
 * windows alone. Ownership is separate from these lists: a window belongs to its parent, to owned_
 * or to a screen, and DeleteWindow sorts out which. Deletions queued during a frame are carried
 * out at the end of UpdateWindows.
 */
#include "gui/GUI_WindowManager.h"

#include <algorithm>

#include "engine/D3DEngine.h"
#include "engine/GDebugLog.h"
#include "gui/CInput.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowBase.h"
#include "platform/GfxDevice.h"

namespace
{
GUI_WindowManager* liveManager = nullptr;

// The windows as the player sees them, front-most first: dialogs lie above every other
// floating window, so they come first whatever their place in the list. One walk covers
// both passes, so a window opened by the first pass waits for the next walk.
template <class Fn>
bool ForEachFrontToBack(const GOrderedRegistry<GUI_WindowBase>& windows, Fn&& fn)
{
    GOrderedRegistry<GUI_WindowBase>::Walk walk(windows);
    for (bool dialogs : {true, false})
    {
        for (std::size_t i = walk.End(); i-- > 0;)
        {
            GUI_WindowBase* window = walk.At(i);
            // A window that left the list during the walk shows up as null. fn returns true to end
            // the walk.
            if (window && window->IsDialog() == dialogs && fn(window))
                return true;
        }
    }
    return false;
}
} // namespace

GUI_WindowManager::GUI_WindowManager()
{
    liveManager = this;
}

GUI_WindowManager::~GUI_WindowManager()
{
    // At exit the other single objects may be gone already: windows deleted from here must
    // not reach them (they look for the manager first).
    liveManager = nullptr;
    DeleteAllWindows();
}

// Null before the manager is first built and once its destruction has begun; unlike
// GetWindowManager, it never builds one.
GUI_WindowManager* GUI_WindowManager::Instance()
{
    return liveManager;
}

GUI_WindowManager& GetWindowManager()
{
    static GUI_WindowManager manager;
    return manager;
}

GUI_WindowBase* GUI_WindowManager::Adopt(std::unique_ptr<GUI_WindowBase> window)
{
    if (!window)
        return nullptr;
    GUI_WindowBase* raw = window.get();
    owned_.push_back(std::move(window));
    // A window that is already registered keeps its place in the order.
    if (!raw->registered)
        raw->AddToWindowManager();
    return raw;
}

bool GUI_WindowManager::Owns(const GUI_WindowBase* window) const
{
    return std::any_of(owned_.begin(), owned_.end(),
                       [window](const auto& owned) { return owned.get() == window; });
}

// Hands over ownership from the parent or from owned_. Null means that neither owns the window,
// which is then left unchanged. Only the place in windows_ is given up here; the modal and pending
// places go when the window is destroyed, through ForgetWindow.
std::unique_ptr<GUI_WindowBase> GUI_WindowManager::ReleaseWindow(GUI_WindowBase* window)
{
    if (!window)
        return nullptr;
    std::unique_ptr<GUI_WindowBase> owned;
    if (window->Parent())
    {
        owned = window->Parent()->RemoveChildWindow(window);
    }
    else
    {
        auto it = std::find_if(owned_.begin(), owned_.end(),
                               [window](const auto& held) { return held.get() == window; });
        if (it != owned_.end())
        {
            owned = std::move(*it);
            owned_.erase(it);
        }
    }
    if (owned && owned->registered)
    {
        RemoveWindow(owned.get());
        owned->registered = false;
    }
    return owned;
}

void GUI_WindowManager::DeleteWindow(GUI_WindowBase* window)
{
    if (!window)
        return;
    std::unique_ptr<GUI_WindowBase> owned = ReleaseWindow(window);
    if (owned)
    {
        owned.reset();
        return;
    }
    // Owned by a screen that keeps it: it is only taken out of sight and out of every list,
    // and the screen may register it again when it reopens it.
    GetDebugLog().WriteLine("Window closed that its screen keeps: hidden");
    window->visible = false;
    if (window->registered)
    {
        RemoveWindow(window);
        window->registered = false;
    }
    window->modalLink_.Leave();
    window->modal = false;
    window->pendingLink_.Leave();
    // Otherwise DrawDraggedWindow would go on treating the closed window as dragged and call its
    // OnDragEnd on release.
    if (GetCursors().draggedWindow == window)
        GetCursors().draggedWindow = nullptr;
    window->dragging = false;
}

void GUI_WindowManager::AddWindow(GUI_WindowBase* window)
{
    if (!window)
        return;
    windows_.Join(window->windowLink_, window);
}

void GUI_WindowManager::RemoveWindow(GUI_WindowBase* window)
{
    if (window && window->windowLink_.IsListedIn(windows_))
        window->windowLink_.Leave();
}

// Joining again moves the window to the end: A, B, C becomes B, C, A. The test keeps windows that
// are not registered, such as plain children, out of the list.
void GUI_WindowManager::BringToFront(GUI_WindowBase* window)
{
    if (window && window->windowLink_.IsListedIn(windows_))
        windows_.Join(window->windowLink_, window);
}

void GUI_WindowManager::AddModal(GUI_WindowBase* window)
{
    if (window && !window->modalLink_.IsListedIn(modal_))
        modal_.Join(window->modalLink_, window);
}

// Called by the window's destructor, so that no list is left holding a dead window.
void GUI_WindowManager::ForgetWindow(GUI_WindowBase* window)
{
    window->windowLink_.Leave();
    window->modalLink_.Leave();
    window->pendingLink_.Leave();
    window->registered = false;
}

// Calls fn front to back until it returns true. The result says whether a modal window was open,
// not whether fn stopped the walk. That choice is made once at the start, so a window made modal
// on the way counts from the next walk.
template <class Fn> bool GUI_WindowManager::WalkInInputOrder(Fn&& fn)
{
    if (modal_.empty())
    {
        ForEachFrontToBack(windows_, fn);
        return false;
    }
    modal_.ForEachReverse(fn);
    return true;
}

// The callback returns false so that no window is skipped, and the front-most gets the first claim
// on the mouse. Queued deletions wait until the walk is over.
void GUI_WindowManager::UpdateWindows()
{
    WalkInInputOrder(
        [](GUI_WindowBase* window)
        {
            window->Update();
            return false;
        });
    DeletePendingWindows();
}

namespace
{
// Shared by DrawWindows and CoverAfter, so that both agree on what gets drawn. The dragged window
// is left to DrawDraggedWindow.
bool DrawnInPass(GUI_WindowBase* window, bool dialogs)
{
    return window != nullptr && window->visible && window != GetCursors().draggedWindow &&
           !window->dragging && window->IsDialog() == dialogs;
}

// Ends what a window's LeaveOutCoveredPixels began.
void ClearOccluders()
{
    if (platform::GfxDevice* device = GetD3DEngine().Device();
        device != nullptr && !device->Occluders().Empty())
        device->SetOccluders({});
}
} // namespace

void GUI_WindowManager::DrawWindows()
{
    ++drawPass_;
    WindowList::Walk walk(windows_);
    // Lets CoverAfter ignore windows opened during this pass, which are not drawn until the next
    // one.
    drawEnd_ = walk.End();
    drawing_ = true;
    for (bool dialogs : {false, true})
    {
        for (std::size_t i = 0; i < walk.End(); ++i)
        {
            GUI_WindowBase* window = walk.At(i);
            if (DrawnInPass(window, dialogs))
            {
                window->Draw();
                ClearOccluders();
            }
        }
    }
    drawing_ = false;
}

// Follows the drawing order, not the list order. With the list A, dialog D, B, the order drawn is
// A, B, D: A can be covered by B and D, and B by D although D stands before it in the list.
std::vector<GUIRect> GUI_WindowManager::CoverAfter(GUI_WindowBase* window) const
{
    std::vector<GUIRect> cover;
    if (!drawing_)
        return cover;
    WindowList::Walk walk(windows_);
    const std::size_t end = std::min(walk.End(), drawEnd_);
    bool after = false;
    for (bool dialogs : {false, true})
    {
        for (std::size_t i = 0; i < end; ++i)
        {
            GUI_WindowBase* other = walk.At(i);
            if (!DrawnInPass(other, dialogs))
                continue;
            if (other == window)
                after = true;
            else if (after)
            {
                if (const std::optional<GUIRect> area = other->OpaqueArea())
                    cover.push_back(*area);
            }
        }
    }
    return cover;
}

bool GUI_WindowManager::RouteClick(bool (GUI_WindowBase::*handler)(float x, float y))
{
    const float x = GetInput().MouseX();
    const float y = GetInput().MouseY();
    bool taken = false;
    const bool modal =
        WalkInInputOrder([&](GUI_WindowBase* window) { return taken = (window->*handler)(x, y); });
    // With a modal window open the click counts as used even if no window took it, so it cannot
    // reach what lies behind.
    return modal || taken;
}

bool GUI_WindowManager::OnLeftClick()
{
    return RouteClick(&GUI_WindowBase::OnClick);
}

bool GUI_WindowManager::OnRightClick()
{
    return RouteClick(&GUI_WindowBase::OnRightClick);
}

void GUI_WindowManager::OnWheelUp()
{
    RouteWheel(WheelTurn::Up);
}

void GUI_WindowManager::OnWheelDown()
{
    RouteWheel(WheelTurn::Down);
}

void GUI_WindowManager::RouteWheel(WheelTurn turn)
{
    auto give = [turn](GUI_WindowBase* window)
    {
        if (turn == WheelTurn::Up)
            window->OnWheelUp();
        else
            window->OnWheelDown();
    };
    if (!modal_.empty())
    {
        give(modal_.front());
        return;
    }
    const float x = GetInput().MouseX();
    const float y = GetInput().MouseY();
    GUI_WindowBase* under = nullptr;
    // Only the front-most visible window under the mouse gets the turn; unlike a click, it is not
    // passed on if that window ignores it.
    ForEachFrontToBack(windows_,
                       [&](GUI_WindowBase* window)
                       {
                           if (window->visible && window->IsInside(x, y))
                               under = window;
                           return under != nullptr;
                       });
    if (under)
        give(under);
}

bool GUI_WindowManager::IsDialogOpen() const
{
    // Visibility is not tested, so a hidden dialog that is still registered counts as open.
    return windows_.ForEach([](GUI_WindowBase* window) { return window->IsDialog(); });
}

bool GUI_WindowManager::CloseTopDialog()
{
    GUI_WindowBase* top = nullptr;
    windows_.ForEachReverse(
        [&top](GUI_WindowBase* window)
        {
            if (window->IsDialog())
                top = window;
            return top != nullptr;
        });
    if (!top)
        return false;
    // The dialog is closed after the search has ended, so the list is not changed under the walk.
    // A CloseByEscape that answers true must have closed the dialog itself.
    if (!top->CloseByEscape())
        DeleteWindow(top);
    return true;
}

void GUI_WindowManager::QueueDelete(GUI_WindowBase* window)
{
    if (window && !window->pendingLink_.IsListedIn(pending_))
        pending_.Join(window->pendingLink_, window);
}

void GUI_WindowManager::DeletePendingWindows()
{
    // A window's destructor takes itself (and its children) out of the queue.
    while (!pending_.empty())
    {
        GUI_WindowBase* window = pending_.front();
        // Taken out first, so the loop moves on even if a screen keeps the window and it is merely
        // hidden.
        window->pendingLink_.Leave();
        DeleteWindow(window);
    }
}

void GUI_WindowManager::DrawDraggedWindow()
{
    GUI_WindowBase* dragged = GetCursors().draggedWindow;
    if (!dragged)
        return;
    std::shared_ptr<const bool> alive = dragged->AliveToken();
    dragged->Draw();
    // Also ends a drag whose window got no UpdateDrag because the mouse was taken. If UpdateDrag
    // has already ended it, draggedWindow is null and OnDragEnd does not run twice.
    if (*alive && !GetInput().IsLeftButtonHeld())
    {
        dragged->dragging = false;
        dragged->OnDragEnd();
        if (GetCursors().draggedWindow == dragged)
            GetCursors().draggedWindow = nullptr;
    }
}

void GUI_WindowManager::DeleteAllWindows()
{
    // Empty the lists while every window in them is alive, then free the owned ones.
    pending_.Clear();
    // Windows kept by a screen outlive this call, so their flag has to match the emptied list.
    windows_.ForEach([](GUI_WindowBase* window) { window->registered = false; });
    windows_.Clear();
    modal_.Clear();
    while (!owned_.empty())
    {
        // Taken out of owned_ before it is destroyed, so the vector is not in the middle of a
        // change when the destructor runs.
        std::unique_ptr<GUI_WindowBase> window = std::move(owned_.back());
        owned_.pop_back();
        window.reset();
    }
}

void ForwardWheelUpToWindows()
{
    GetWindowManager().OnWheelUp();
}

void ForwardWheelDownToWindows()
{
    GetWindowManager().OnWheelDown();
}

void DrawWindowsAndTransition()
{
    GUI_WindowManager& windows = GetWindowManager();
    // The order sets what lies on top: windows, then tooltips, then the dragged window, and the
    // wipe over everything.
    windows.DrawWindows();
    DrawQueuedTooltips();
    windows.DrawDraggedWindow();
    GetTransition().Draw();
}
