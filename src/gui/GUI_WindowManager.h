#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/GOrderedRegistry.h"

class GUI_WindowBase;
struct GUIRect;

// The windows that float above the screen: their drawing and input order (the last is the
// front-most), the modal ones, and the windows queued for deletion. The manager owns the
// windows handed to it with Adopt (dialogs, pop-ups, pickers); the lists themselves only
// point at windows, and every window leaves them in its destructor. The lists are ordered
// registries, so a window that an action deletes or unregisters during a walk is skipped,
// and a window opened meanwhile waits for the next walk.
class GUI_WindowManager
{
public:
    GUI_WindowManager();
    ~GUI_WindowManager();
    GUI_WindowManager(const GUI_WindowManager&) = delete;
    GUI_WindowManager& operator=(const GUI_WindowManager&) = delete;

    // The manager while it exists; null once it has been destroyed at exit.
    static GUI_WindowManager* Instance();

    // Takes ownership of a window and registers it when it is not yet.
    GUI_WindowBase* Adopt(std::unique_ptr<GUI_WindowBase> window);
    template <class T, class... Args> T* Open(Args&&... args)
    {
        auto window = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = window.get();
        Adopt(std::unique_ptr<GUI_WindowBase>(std::move(window)));
        return raw;
    }
    // Hands a window back from whoever owns it (its parent or the manager), detached and
    // unregistered; null when the manager knows no owner.
    std::unique_ptr<GUI_WindowBase> ReleaseWindow(GUI_WindowBase* window);
    // Deletes a window now, through its owner. A window a screen keeps as a member is
    // hidden and leaves every list instead.
    void DeleteWindow(GUI_WindowBase* window);

    void AddWindow(GUI_WindowBase* window);
    void RemoveWindow(GUI_WindowBase* window);
    void BringToFront(GUI_WindowBase* window);
    void AddModal(GUI_WindowBase* window);

    void UpdateWindows();
    void DrawWindows();
    // Counts the DrawWindows passes: the one under way while Drawing, else the last.
    uint64_t DrawPass() const { return drawPass_; }
    bool Drawing() const { return drawing_; }
    // While DrawWindows draws: the opaque areas of the windows it draws after this one.
    std::vector<GUIRect> CoverAfter(GUI_WindowBase* window) const;
    bool OnLeftClick();
    bool OnRightClick();
    void OnWheelUp();
    void OnWheelDown();
    bool IsDialogOpen() const;
    // Closes the front-most dialog; false when no dialog is open.
    bool CloseTopDialog();

    // Deletes the window at the end of the next UpdateWindows; queuing twice counts once.
    void QueueDelete(GUI_WindowBase* window);
    void DeletePendingWindows();

    // For screens that allow dragging: draws the dragged window above everything and ends
    // the drag once the left button is up.
    void DrawDraggedWindow();

    // Deletes every window the manager owns and empties the lists (shutdown and tests).
    void DeleteAllWindows();

    // Called by a window's destructor: it leaves every list.
    void ForgetWindow(GUI_WindowBase* window);

    using WindowList = GOrderedRegistry<GUI_WindowBase>;
    const WindowList& Windows() const { return windows_; }
    const WindowList& ModalWindows() const { return modal_; }
    const WindowList& PendingDeletions() const { return pending_; }
    bool Owns(const GUI_WindowBase* window) const;

private:
    enum class WheelTurn
    {
        Up,
        Down
    };
    void RouteWheel(WheelTurn turn);
    // Offers the mouse position to the windows in input order through the handler (left or
    // right click). While a modal window is open only modal windows are asked, and the
    // click counts as taken.
    bool RouteClick(bool (GUI_WindowBase::*handler)(float x, float y));
    // Calls fn(window) in input order until it returns true: the modal windows newest
    // first when there are any, else every floating window front-most first (dialogs above
    // the rest). True when a modal window was open.
    template <class Fn> bool WalkInInputOrder(Fn&& fn);

    WindowList pending_;
    uint64_t drawPass_ = 0;
    // The windows listed when the pass began: the ones it draws.
    std::size_t drawEnd_ = 0;
    bool drawing_ = false;
    WindowList windows_;
    WindowList modal_;
    std::vector<std::unique_ptr<GUI_WindowBase>> owned_;
};

GUI_WindowManager& GetWindowManager();

// The top of every screen's frame: the open windows, the tooltips they queued, the window
// being dragged and the screen transition, in that order.
void DrawWindowsAndTransition();

// The wheel operations every game mode shares: the turn goes to the floating windows.
void ForwardWheelUpToWindows();
void ForwardWheelDownToWindows();
