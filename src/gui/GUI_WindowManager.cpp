#include "gui/GUI_WindowManager.h"

#include <algorithm>

#include "app/CInput.h"
#include "engine/GDebugLog.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_WindowBase.h"

namespace
{
GUI_WindowManager* liveManager = nullptr;

// Walks that run window code hold the windows with their alive tokens, so a window that an
// action deletes is skipped and a window opened meanwhile waits for the next walk.
struct WindowRef
{
    GUI_WindowBase* window;
    std::shared_ptr<const bool> alive;
    bool Alive() const { return *alive; }
};

std::vector<WindowRef> Snapshot(const std::vector<GUI_WindowBase*>& windows)
{
    std::vector<WindowRef> refs;
    refs.reserve(windows.size());
    for (GUI_WindowBase* window : windows)
        refs.push_back({window, window->AliveToken()});
    return refs;
}

// The windows as the player sees them, front-most first: dialogs lie above every other
// floating window, so they come first whatever their place in the list.
std::vector<WindowRef> FrontToBack(const std::vector<GUI_WindowBase*>& windows)
{
    std::vector<WindowRef> refs;
    refs.reserve(windows.size());
    for (bool dialogs : {true, false})
    {
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        {
            if ((*it)->IsDialog() == dialogs)
                refs.push_back({*it, (*it)->AliveToken()});
        }
    }
    return refs;
}

void Erase(std::vector<GUI_WindowBase*>& list, GUI_WindowBase* window)
{
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

bool Contains(const std::vector<GUI_WindowBase*>& list, const GUI_WindowBase* window)
{
    return std::find(list.begin(), list.end(), window) != list.end();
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
    if (!raw->registered)
        raw->AddToWindowManager();
    return raw;
}

bool GUI_WindowManager::Owns(const GUI_WindowBase* window) const
{
    return std::any_of(owned_.begin(), owned_.end(),
                       [window](const auto& owned) { return owned.get() == window; });
}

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
    Erase(modal_, window);
    window->modal = false;
    Erase(pending_, window);
    if (GetCursors().draggedWindow == window)
        GetCursors().draggedWindow = nullptr;
    window->dragging = false;
}

void GUI_WindowManager::AddWindow(GUI_WindowBase* window)
{
    if (!window)
        return;
    Erase(windows_, window);
    windows_.push_back(window);
}

void GUI_WindowManager::RemoveWindow(GUI_WindowBase* window)
{
    Erase(windows_, window);
}

void GUI_WindowManager::BringToFront(GUI_WindowBase* window)
{
    if (!Contains(windows_, window))
        return;
    Erase(windows_, window);
    windows_.push_back(window);
}

void GUI_WindowManager::AddModal(GUI_WindowBase* window)
{
    if (window && !Contains(modal_, window))
        modal_.push_back(window);
}

void GUI_WindowManager::ForgetWindow(GUI_WindowBase* window)
{
    Erase(windows_, window);
    Erase(modal_, window);
    Erase(pending_, window);
    window->registered = false;
}

void GUI_WindowManager::UpdateWindows()
{
    if (!modal_.empty())
    {
        std::vector<WindowRef> modal = Snapshot(modal_);
        for (auto it = modal.rbegin(); it != modal.rend(); ++it)
        {
            if (it->Alive())
                it->window->Update();
        }
    }
    else
    {
        for (const WindowRef& ref : FrontToBack(windows_))
        {
            if (ref.Alive())
                ref.window->Update();
        }
    }
    DeletePendingWindows();
}

void GUI_WindowManager::DrawWindows()
{
    GUI_WindowBase* dragged = GetCursors().draggedWindow;
    const std::vector<WindowRef> windows = Snapshot(windows_);
    for (bool dialogs : {false, true})
    {
        for (const WindowRef& ref : windows)
        {
            if (!ref.Alive() || !ref.window->visible || ref.window == dragged)
                continue;
            if (ref.window->dragging)
                continue;
            if (ref.window->IsDialog() == dialogs)
                ref.window->Draw();
        }
    }
}

bool GUI_WindowManager::OnLeftClick()
{
    const float x = GetInput().MouseX();
    const float y = GetInput().MouseY();
    if (!modal_.empty())
    {
        std::vector<WindowRef> modal = Snapshot(modal_);
        for (auto it = modal.rbegin(); it != modal.rend(); ++it)
        {
            if (it->Alive() && it->window->OnClick(x, y))
                break;
        }
        return true;
    }
    for (const WindowRef& ref : FrontToBack(windows_))
    {
        if (ref.Alive() && ref.window->OnClick(x, y))
            return true;
    }
    return false;
}

bool GUI_WindowManager::OnRightClick()
{
    const float x = GetInput().MouseX();
    const float y = GetInput().MouseY();
    if (!modal_.empty())
    {
        std::vector<WindowRef> modal = Snapshot(modal_);
        for (auto it = modal.rbegin(); it != modal.rend(); ++it)
        {
            if (it->Alive() && it->window->OnRightClick(x, y))
                break;
        }
        return true;
    }
    for (const WindowRef& ref : FrontToBack(windows_))
    {
        if (ref.Alive() && ref.window->OnRightClick(x, y))
            return true;
    }
    return false;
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
    for (bool dialogsOnly : {true, false})
    {
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        {
            GUI_WindowBase* window = *it;
            if (!window->visible || (dialogsOnly && !window->IsDialog()))
                continue;
            if (window->IsInside(x, y))
            {
                give(window);
                return;
            }
        }
    }
}

bool GUI_WindowManager::IsDialogOpen() const
{
    return std::any_of(windows_.begin(), windows_.end(),
                       [](GUI_WindowBase* window) { return window->IsDialog(); });
}

bool GUI_WindowManager::CloseTopDialog()
{
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
    {
        if ((*it)->IsDialog())
        {
            DeleteWindow(*it);
            return true;
        }
    }
    return false;
}

void GUI_WindowManager::QueueDelete(GUI_WindowBase* window)
{
    if (window && !Contains(pending_, window))
        pending_.push_back(window);
}

void GUI_WindowManager::DeletePendingWindows()
{
    // A window's destructor takes itself (and its children) out of the queue.
    while (!pending_.empty())
    {
        GUI_WindowBase* window = pending_.front();
        pending_.erase(pending_.begin());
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
    pending_.clear();
    for (GUI_WindowBase* window : windows_)
        window->registered = false;
    windows_.clear();
    modal_.clear();
    while (!owned_.empty())
    {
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
