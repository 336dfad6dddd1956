#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GHook.h"
#include "engine/GOrderedRegistry.h"
#include "gui/GUIButtonList.h"

class GUI_WindowManager;

// A window: a rectangle that owns buttons and child windows, can be hidden, dragged and
// brought to the front, and takes clicks, wheel turns and keys. Floating windows register
// with the window manager, which decides their drawing order, input order and modality.
// A window owns its children; whoever deletes a window goes through
// GUI_WindowManager::DeleteWindow, which finds its owner.
class GUI_WindowBase : public GUIButtonList
{
public:
    GUI_WindowBase();
    ~GUI_WindowBase() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    GUI_ButtonBase* AddButton(std::unique_ptr<GUI_ButtonBase> button) override;
    void Update() override;
    virtual void OnKey(int keyCode) {}
    virtual bool OnRightClick(float x, float y);
    virtual bool IsDialog() { return false; }
    // Escape on the front-most dialog: a dialog whose closing has work to do (a turn that
    // waits on it) does that work here, closes itself and answers true; the others are
    // simply deleted.
    virtual bool CloseByEscape() { return false; }
    virtual void OnDragEnd() {}
    // The screen area this window's next Draw paints opaque, every pixel replaced whatever
    // lay under it; none by default. Windows drawn before it may leave that area out.
    virtual std::optional<GUIRect> OpaqueArea() const { return std::nullopt; }
    virtual void OnWheelUp();
    virtual void OnWheelDown();
    virtual void BringToFront();
    virtual void BeginDrag();
    virtual void UpdateDrag();

    // Puts the window at the front of the manager's list (registering it).
    void AddToWindowManager();
    // Makes the window modal: only modal windows are updated and offered clicks while one
    // is open.
    void MakeModal();

    // Takes the child, detaching it from a previous parent, and returns it.
    GUI_WindowBase* AddChildWindow(std::unique_ptr<GUI_WindowBase> child);
    // Detaches the child and hands it back; the caller decides whether it lives on.
    [[nodiscard]] std::unique_ptr<GUI_WindowBase> RemoveChildWindow(GUI_WindowBase* child);
    // Deletes the row windows a list keeps of its children and empties the list; a row that
    // is not a child of this window (one held back, out of sight) is left to its holder.
    template <class Row> void DeleteWindowRows(std::vector<Row*>& rows)
    {
        for (Row* row : rows)
            (void)RemoveChildWindow(row);
        rows.clear();
    }
    void DrawChildWindows();
    // Makes the draws that follow, to the end of this window's Draw, leave out the pixels the
    // windows drawn after it in the window manager's pass paint opaque, and the window's own
    // areas it paints opaque later. Only for a window whose drawing never reads the screen back.
    void LeaveOutCoveredPixels(const std::vector<GUIRect>& paintedLater = {});
    // Turns the hover of every button of this window and its children off.
    void ClearHover();
    void DeleteChildWindows();
    const std::vector<std::unique_ptr<GUI_WindowBase>>& ChildWindows() const { return children_; }
    GUI_WindowBase* Parent() const { return parent_; }

    // Remembered window positions (campaign dialogs reopen where the player left them).
    void SavePosition();
    void RestorePosition();

    template <class T, class... Args> T* MakeChildWindow(Args&&... args)
    {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = child.get();
        AddChildWindow(std::unique_ptr<GUI_WindowBase>(std::move(child)));
        return raw;
    }

    bool dragging = false;
    bool draggable = false;
    float grabOffsetX = 0.0f;
    float grabOffsetY = 0.0f;
    bool visible = true;
    bool registered = false;
    bool modal = false;
    bool takesMouse = true;
    bool swallowsClicks = true;
    bool frontOnClick = true;

    // Where remembered positions live; the campaign interface installs itself. The null
    // remembers nothing, so windows stay where they were made.
    class PositionMemory
    {
    public:
        virtual ~PositionMemory() = default;
        virtual void Remember(const std::string& name, float x, float y) = 0;
        // False when nothing is remembered under the name.
        virtual bool Find(const std::string& name, float& x, float& y) = 0;
    };
    static GHook<PositionMemory>& WindowPositionMemory();

private:
    friend class GUI_WindowManager;

    // The children are walked over a snapshot, so one may close itself, a sibling or this
    // window from its handler. A click goes to each until one takes it.
    bool OfferToChildren(bool (GUI_WindowBase::*handler)(float, float), float x, float y);
    void CallVisibleChildren(void (GUI_WindowBase::*call)());

    std::vector<std::unique_ptr<GUI_WindowBase>> children_;
    GUI_WindowBase* parent_ = nullptr;
    // Membership of the manager's lists (floating, modal, queued for deletion).
    GOrderedRegistry<GUI_WindowBase>::Link windowLink_;
    GOrderedRegistry<GUI_WindowBase>::Link modalLink_;
    GOrderedRegistry<GUI_WindowBase>::Link pendingLink_;
};

// True when the mouse is over the element.
bool IsMouseOver(GUI_BaseElement& element);
