/*
 * Checks in which order the window manager offers draws, updates, clicks and wheel steps to its
 * windows, and who deletes a window and when. The test windows append a line to the shared CallLog
 * from the hooks they override and from their destructors, and the tests compare the whole log, so
 * a missing, extra or misplaced call fails. The log keeps growing until it is cleared, which is
 * why many steps begin with a clear. Windows made by Open belong to the manager, while those a
 * test holds in a unique_ptr are only registered with it or handed to a parent. Several tests
 * delete or open windows from inside a callback, in the middle of a walk over the list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "GuiTestSupport.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowBase.h"
#include "gui/GUI_WindowManager.h"

using guitest::CallLog;
using guitest::GuiFixture;

namespace
{
// A floating window that logs what reaches it.
class LoggingWindow : public GUI_WindowBase
{
public:
    // Pass floating as false for a window that a parent or the test will hold, so that it stays
    // out of the manager's list.
    LoggingWindow(std::string name, int left, int top, int right, int bottom, bool floating = true)
        : label(std::move(name))
    {
        SetRect(float(left), float(top), float(right), float(bottom));
        if (floating)
            AddToWindowManager();
    }
    // Logging the destructor places each deletion among the other calls and shows a double or
    // missing one.
    ~LoggingWindow() override { CallLog().push_back("~" + label); }
    void Draw() override { CallLog().push_back("draw " + label); }
    void Update() override
    {
        // Logged before the base runs, so this line comes ahead of anything the base update sets
        // off.
        CallLog().push_back("update " + label);
        GUI_WindowBase::Update();
    }
    bool OnClick(float x, float y) override
    {
        // Logged before the hit test, so the log shows each window that was offered the click, not
        // just the one that took it.
        CallLog().push_back("click " + label);
        return GUI_WindowBase::OnClick(x, y);
    }
    void OnWheelUp() override { CallLog().push_back("wheel " + label); }
    bool OnRightClick(float x, float y) override
    {
        // Only the window's own rectangle decides here; the base class is not asked.
        CallLog().push_back("right " + label);
        return IsInside(x, y);
    }
    void OnDragEnd() override { CallLog().push_back("dragend " + label); }
    std::string label;
};

// The dialog counterpart of LoggingWindow, for the rules that treat dialogs apart. Update and
// OnClick call GUI_WindowBase directly and so pass over whatever GUI_Dialog does there. Right
// clicks are not logged.
class LoggingDialog : public GUI_Dialog
{
public:
    LoggingDialog(std::string name, int left, int top, int right, int bottom)
        : GUI_Dialog(false), label(std::move(name))
    {
        SetRect(float(left), float(top), float(right), float(bottom));
    }
    ~LoggingDialog() override { CallLog().push_back("~" + label); }
    void Draw() override { CallLog().push_back("draw " + label); }
    void Update() override
    {
        CallLog().push_back("update " + label);
        GUI_WindowBase::Update();
    }
    bool OnClick(float x, float y) override
    {
        CallLog().push_back("click " + label);
        return GUI_WindowBase::OnClick(x, y);
    }
    void OnWheelUp() override { CallLog().push_back("wheel " + label); }
    std::string label;
};

// The returned pointer is only borrowed: the manager owns the window, and the pointer is dead once
// the window is deleted.
template <class T> T* Open(const std::string& name, int l, int t, int r, int b)
{
    return GetWindowManager().Open<T>(name, l, t, r, b);
}

// Builds strings, so that a comparison with the log goes by content and not by pointer.
std::vector<std::string> Lines(std::initializer_list<const char*> lines)
{
    return std::vector<std::string>(lines.begin(), lines.end());
}
} // namespace

class WindowManagerTest : public GuiFixture
{
};

TEST_F(WindowManagerTest, DialogsAreDrawnAboveOtherWindowsInListOrder)
{
    Open<LoggingDialog>("A", 100, 100, 300, 300);
    Open<LoggingDialog>("B", 200, 200, 400, 400);
    // Opened after both dialogs, yet drawn before them: being a dialog counts for more than being
    // newer.
    Open<LoggingWindow>("plain", 0, 0, 50, 50);
    auto* hidden = Open<LoggingWindow>("hidden", 0, 0, 50, 50);
    hidden->visible = false;
    GetWindowManager().DrawWindows();
    EXPECT_EQ(CallLog(), Lines({"draw plain", "draw A", "draw B"}));

    // A click inside the lower dialog's uncovered part brings it to the front.
    CallLog().clear();
    // B is in front and is asked first, but it starts at 200, so the point 120, 120 misses it and
    // A takes the click.
    EXPECT_TRUE(Click(120, 120));
    EXPECT_EQ(CallLog(), Lines({"click B", "click A"}));
    CallLog().clear();
    GetWindowManager().DrawWindows();
    EXPECT_EQ(CallLog(), Lines({"draw plain", "draw B", "draw A"}));

    // Where both overlap the front one takes the click first.
    CallLog().clear();
    EXPECT_TRUE(Click(250, 250));
    EXPECT_EQ(CallLog(), Lines({"click A"}));

    CallLog().clear();
    EXPECT_FALSE(Click(900, 700)) << "nothing there: the screen handles the click";
    // The invisible window is still offered the click, although it was not drawn. Within each
    // group the order is front to back, with the dialogs first.
    EXPECT_EQ(CallLog(), Lines({"click A", "click B", "click hidden", "click plain"}));
}

TEST_F(WindowManagerTest, ModalWindowsTakeEveryClickAndAreTheOnlyOnesUpdated)
{
    Open<LoggingWindow>("back", 0, 0, 1024, 768);
    auto* first = Open<LoggingDialog>("first", 100, 100, 200, 200);
    auto* second = Open<LoggingDialog>("second", 500, 100, 600, 200);
    first->MakeModal();
    second->MakeModal();

    // The window behind covers the whole screen and still gets no update while a modal window
    // exists.
    Frame();
    EXPECT_EQ(CallLog(), Lines({"update second", "update first"}));

    CallLog().clear();
    EXPECT_TRUE(Click(900, 700)) << "consumed though nothing is there";
    EXPECT_EQ(CallLog(), Lines({"click second", "click first"}));
    // Passes only if the right click is taken too.
    EXPECT_FALSE(GetWindowManager().OnRightClick() == false);

    // The wheel goes to the oldest modal window wherever the mouse is.
    CallLog().clear();
    // This point lies inside the second dialog, so a choice by position would have picked that
    // one.
    MoveMouse(550, 150);
    GetWindowManager().OnWheelUp();
    EXPECT_EQ(CallLog(), Lines({"wheel first"}));

    CallLog().clear();
    // With the last modal window gone, updates reach the ordinary windows again.
    GetWindowManager().DeleteWindow(first);
    GetWindowManager().DeleteWindow(second);
    Frame();
    EXPECT_EQ(CallLog(), Lines({"~first", "~second", "update back"}));
}

TEST_F(WindowManagerTest, WheelPrefersADialogUnderTheMouseThenAnyWindow)
{
    Open<LoggingDialog>("dialog", 100, 100, 400, 400);
    Open<LoggingWindow>("front", 100, 100, 400, 400);
    Open<LoggingWindow>("elsewhere", 600, 100, 700, 200);
    // Both the dialog and the newer front window contain this point; the dialog wins although it
    // was opened first.
    MoveMouse(150, 150);
    GetWindowManager().OnWheelUp();
    MoveMouse(650, 150);
    GetWindowManager().OnWheelUp();
    // No window lies here, so this third step adds no line to the log.
    MoveMouse(900, 700);
    GetWindowManager().OnWheelUp();
    EXPECT_EQ(CallLog(), Lines({"wheel dialog", "wheel elsewhere"}));
}

TEST_F(WindowManagerTest, AWindowUnderTheMouseHidesItFromButtonsBehind)
{
    auto* back = GetWindowManager().Open<GUI_WindowBase>();
    back->SetRect(0, 0, 400, 400);
    auto* button = back->MakeButton<GUI_ButtonText>(nullptr, "OK", 0);
    button->SetRect(100, 100, 300, 140);
    Open<LoggingWindow>("front", 150, 90, 250, 150);

    // Inside the button, which spans 100 to 300, but left of the front window, which starts at
    // 150.
    MoveMouse(120, 120);
    Frame();
    EXPECT_EQ(button->hover, 1);
    // Now inside both, so the button has to lose the hover it had a frame ago.
    MoveMouse(200, 120);
    Frame();
    EXPECT_EQ(button->hover, 0) << "covered by the front window";
    EXPECT_NE(GetInput().windowUnderMouse, back);
    EXPECT_TRUE(GetInput().mouseTaken);
}

TEST_F(WindowManagerTest, ADialogOverAScreenButtonKeepsItFromHovering)
{
    // The screen's own buttons are updated after the manager, as every mode does.
    GUIButtonList screen;
    auto* button = screen.MakeButton<GUI_ButtonText>(nullptr, "OK", 0);
    button->SetRect(100, 100, 300, 140);
    button->SetTooltip("tip", 0);
    Open<LoggingDialog>("over", 200, 50, 400, 200);
    // The dialog starts at x 200: at 150 the button is open to the mouse, at 250 it is covered.
    for (int x : {150, 250})
    {
        MoveMouse(x, 120);
        for (int frame = 0; frame < 3; ++frame)
        {
            // The manager goes first because its pass finds out whether a window has the mouse,
            // and the screen's buttons depend on that.
            Frame();
            screen.Update();
        }
        EXPECT_EQ(button->hover, x == 150 ? 1 : 0) << x;
        EXPECT_EQ(button->Tooltip()->level, x == 150 ? 1.0f : 0.0f) << x;
        // Reset by hand so that the covered position starts from 0 and not from the full level the
        // first one left.
        button->Tooltip()->level = 0.0f;
    }
}

TEST_F(WindowManagerTest, DraggingFollowsTheMouseInsideTheScreen)
{
    auto* window = Open<LoggingWindow>("w", 100, 100, 300, 200);
    window->draggable = true;
    // The window is grabbed 10 pixels in from its left and top edges, and this offset is kept
    // while dragging.
    MoveMouse(110, 110);
    PressLeft();
    Frame();
    EXPECT_TRUE(window->dragging);
    EXPECT_EQ(GetCursors().draggedWindow, window);

    // Unlimited, the window would go to left 990 and top -5. Its right edge may not pass 1024, so
    // left becomes 824, and top stops at 0.
    MoveMouse(1000, 5);
    Frame();
    EXPECT_EQ(window->rect.left, 1024 - 200);
    EXPECT_EQ(window->rect.top, 0);
    EXPECT_EQ(window->rect.right, 1024);

    CallLog().clear();
    // The release takes effect in the next frame, where the window is updated first and then told
    // that the drag ended.
    ReleaseLeft();
    Frame();
    EXPECT_FALSE(window->dragging);
    EXPECT_EQ(GetCursors().draggedWindow, nullptr);
    EXPECT_EQ(CallLog(), Lines({"update w", "dragend w"}));

    // Wider than the screen: the left edge ends at screen width - width.
    window->SetRect(0, 0, 1200, 100);
    MoveMouse(10, 10);
    PressLeft();
    Frame();
    // The offset of 10 would put left at 490 and the right edge far off the screen. Holding the
    // right edge at 1024 gives left -176, so this limit wins over keeping left at 0 or more.
    MoveMouse(500, 10);
    Frame();
    EXPECT_EQ(window->rect.left, 1024 - 1200);
    // Ends the drag, so that no dragged window is left recorded when the test is over.
    ReleaseLeft();
    Frame();
}

TEST_F(WindowManagerTest, DialogsAreDraggedByTheirTitleBar)
{
    auto* dialog = GetWindowManager().Open<GUI_Dialog>(false);
    dialog->draggable = true;
    dialog->SetRect(100, 100, 400, 400);
    dialog->SetTitleText("Title");
    // Has to run before the first press, because the drag test below relies on the narrowed bar.
    dialog->DrawTitleBar(); // narrows the bar to the top 42 pixels

    // 200 pixels below the top edge, well under the bar. The later press at y 120 is 20 pixels
    // down and hits it.
    MoveMouse(200, 300);
    PressLeft();
    Frame();
    EXPECT_FALSE(dialog->dragging) << "the body is not a handle";
    // The button must come up first, or the next press would not be a new one.
    ReleaseLeft();
    Frame();

    MoveMouse(200, 120);
    PressLeft();
    Frame();
    EXPECT_TRUE(dialog->dragging);
    // The mouse moves by 50 both ways, and so does the dialog: 100 becomes 150.
    MoveMouse(250, 170);
    Frame();
    EXPECT_EQ(dialog->rect.left, 150);
    EXPECT_EQ(dialog->rect.top, 150);
    ReleaseLeft();
    Frame();
}

TEST_F(WindowManagerTest, QueuedWindowsGoOnceAfterEveryUpdate)
{
    auto* a = Open<LoggingDialog>("a", 0, 0, 10, 10);
    Open<LoggingDialog>("b", 20, 0, 30, 10);
    // Queued twice on purpose: the window is still updated in this frame and is then deleted a
    // single time.
    GetWindowManager().QueueDelete(a);
    GetWindowManager().QueueDelete(a);
    Frame();
    EXPECT_EQ(CallLog(), Lines({"update b", "update a", "~a"}));
    EXPECT_TRUE(GetWindowManager().PendingDeletions().empty());

    // Queued, then closed another way before the queue runs: deleted once.
    CallLog().clear();
    auto* c = Open<LoggingDialog>("c", 0, 0, 10, 10);
    GetWindowManager().QueueDelete(c);
    // This deletes c at once, so its queue entry has to go as well, or the next frame would delete
    // freed memory.
    EXPECT_TRUE(GetWindowManager().CloseTopDialog());
    Frame();
    EXPECT_EQ(CallLog(), Lines({"~c", "update b"}));
}

namespace
{
// What a button callback needs to know, passed by address through the button's integer user data.
// It lives on the test's stack, so it is still there after the callback has deleted its window.
struct CallbackState
{
    GUI_WindowBase* window = nullptr;
    // True queues the window for deletion, false deletes it on the spot.
    bool queue = false;
    int opened = 0;
};

// Deleting on the spot destroys the button whose callback is running, so nothing of the window may
// be used afterwards.
void CloseOwnWindow(intptr_t userData)
{
    auto* state = reinterpret_cast<CallbackState*>(userData);
    CallLog().push_back("callback");
    if (state->queue)
        GetWindowManager().QueueDelete(state->window);
    else
        GetWindowManager().DeleteWindow(state->window);
}

void OpenAnother(intptr_t userData)
{
    auto* state = reinterpret_cast<CallbackState*>(userData);
    ++state->opened;
    // Large enough to contain any click on the screen, so it would show up in the log if the
    // running walk reached it.
    GetWindowManager().Open<LoggingDialog>("new", 0, 0, 1024, 768);
}
} // namespace

TEST_F(WindowManagerTest, ACallbackMayDeleteItsWindowOrOpenAnother)
{
    Open<LoggingDialog>("behind", 0, 0, 400, 400);
    auto* front = Open<LoggingDialog>("front", 0, 0, 200, 200);
    CallbackState state{front, false};
    front->MakeButton<GUI_ButtonText>(CloseOwnWindow, "X", reinterpret_cast<intptr_t>(&state))
        ->SetRect(10, 10, 100, 40);

    // Taken although the window that took it is already gone, and so the one behind is not offered
    // it.
    EXPECT_TRUE(Click(20, 20));
    EXPECT_EQ(CallLog(), Lines({"click front", "callback", "~front"}));

    // Queued from inside the callback: still there until the update, gone after.
    CallLog().clear();
    auto* queued = Open<LoggingDialog>("queued", 0, 0, 200, 200);
    CallbackState queuedState{queued, true};
    queued
        ->MakeButton<GUI_ButtonText>(CloseOwnWindow, "X", reinterpret_cast<intptr_t>(&queuedState))
        ->SetRect(10, 10, 100, 40);
    EXPECT_TRUE(Click(20, 20));
    // The queued window gets one more update along with the others before it is deleted.
    Frame();
    EXPECT_EQ(CallLog(),
              Lines({"click queued", "callback", "update queued", "update behind", "~queued"}));

    // A window opened by a callback joins the list but not the walk in progress.
    CallLog().clear();
    auto* opener = Open<LoggingWindow>("opener", 500, 500, 600, 600);
    opener->swallowsClicks = opener->frontOnClick = false;
    CallbackState openState;
    opener->MakeButton<GUI_ButtonText>(OpenAnother, "X", reinterpret_cast<intptr_t>(&openState))
        ->SetRect(500, 500, 600, 540);
    // The dialog behind is offered the click first, but it ends at 400 and misses, so the walk
    // goes on to the opener.
    EXPECT_TRUE(Click(510, 510));
    EXPECT_EQ(openState.opened, 1);
    EXPECT_EQ(CallLog(), Lines({"click behind", "click opener"})) << "not the new one";
    // The dialog behind, the opener and the new one; the two windows closed earlier are gone.
    EXPECT_EQ(GetWindowManager().Windows().size(), 3u);
}

TEST_F(WindowManagerTest, EscapeClosesTheFrontDialogOnly)
{
    Open<LoggingWindow>("plain", 0, 0, 10, 10);
    EXPECT_FALSE(GetWindowManager().IsDialogOpen());
    // A plain window is no dialog, so Escape closes nothing and reports that.
    EXPECT_FALSE(GetWindowManager().CloseTopDialog());
    Open<LoggingDialog>("one", 0, 0, 10, 10);
    Open<LoggingDialog>("two", 0, 0, 10, 10);
    auto* hidden = Open<LoggingDialog>("hidden", 0, 0, 10, 10);
    hidden->visible = false;
    // Index 0 is the oldest window, the plain one. Even in front of everything it is passed over
    // when a dialog is to be closed.
    GetWindowManager().BringToFront(GetWindowManager().Windows()[0]);
    EXPECT_TRUE(GetWindowManager().IsDialogOpen());
    EXPECT_TRUE(GetWindowManager().CloseTopDialog());
    EXPECT_TRUE(GetWindowManager().CloseTopDialog());
    // Being invisible does not exempt a dialog: the hidden one is the newest and goes first.
    EXPECT_EQ(CallLog(), Lines({"~hidden", "~two"}));
}

namespace
{
// A dialog whose closing has work to do: Escape runs it, and the dialog closes itself.
class StepDialog : public LoggingDialog
{
public:
    using LoggingDialog::LoggingDialog;
    // Returning true tells the manager that the closing is done, so it must not delete the dialog
    // again. After DeleteWindow the object is gone, which is why the label is read before it and
    // only a constant is returned.
    bool CloseByEscape() override
    {
        CallLog().push_back("step " + label);
        GetWindowManager().DeleteWindow(this);
        return true;
    }
};
} // namespace

TEST_F(WindowManagerTest, EscapeRunsTheStepOfADialogThatHasOne)
{
    Open<LoggingDialog>("plain", 0, 0, 10, 10);
    Open<StepDialog>("step", 0, 0, 10, 10);
    EXPECT_TRUE(GetWindowManager().CloseTopDialog());
    EXPECT_EQ(CallLog(), Lines({"step step", "~step"}));
    // The remaining dialog has no step of its own and is simply deleted.
    EXPECT_TRUE(GetWindowManager().CloseTopDialog());
    EXPECT_EQ(CallLog(), Lines({"step step", "~step", "~plain"}));
    EXPECT_FALSE(GetWindowManager().IsDialogOpen());
}

TEST_F(WindowManagerTest, ChildWindowsBelongToOneParentAtATime)
{
    auto* first = GetWindowManager().Open<GUI_WindowBase>();
    auto* second = GetWindowManager().Open<GUI_WindowBase>();
    // The parent takes ownership and hands back a plain pointer, which stays valid while the
    // window moves from one parent to another.
    auto* child =
        first->AddChildWindow(std::make_unique<LoggingWindow>("child", 0, 0, 10, 10, false));
    EXPECT_FALSE(child->registered) << "a child is not a floating window";
    EXPECT_EQ(child->Parent(), first);

    // Removing returns the ownership, which passes straight to the second parent, so the window is
    // never in both lists.
    second->AddChildWindow(first->RemoveChildWindow(child));
    EXPECT_TRUE(first->ChildWindows().empty());
    ASSERT_EQ(second->ChildWindows().size(), 1u);
    EXPECT_EQ(child->Parent(), second);

    std::unique_ptr<GUI_WindowBase> detached = second->RemoveChildWindow(child);
    EXPECT_EQ(detached->Parent(), nullptr);
    EXPECT_TRUE(CallLog().empty()) << "removing does not delete";
    first->AddChildWindow(std::move(detached));

    // Deleting a child through the manager leaves its parent's list; deleting the parent
    // deletes the rest.
    auto* other =
        first->AddChildWindow(std::make_unique<LoggingWindow>("other", 0, 0, 10, 10, false));
    // The child is not in the manager's list, yet it can be deleted this way. Its parent has to
    // forget it, or deleting the parent would free it a second time.
    GetWindowManager().DeleteWindow(child);
    EXPECT_EQ(first->ChildWindows().size(), 1u);
    GetWindowManager().DeleteWindow(first);
    EXPECT_EQ(CallLog(), Lines({"~child", "~other"}));
    (void)other;
}

// A list's rows go with their windows and the list is emptied; a row the list holds back
// out of sight (not a child now) is left to whoever holds it.
TEST_F(WindowManagerTest, DeletingAListsRowsDeletesItsChildRowsOnly)
{
    auto* list = GetWindowManager().Open<GUI_WindowBase>();
    auto* keep = list->AddChildWindow(std::make_unique<LoggingWindow>("keep", 0, 0, 10, 10, false));
    // Plain pointers that own nothing: two will point to children of the list and one to a window
    // held by the test.
    std::vector<LoggingWindow*> rows;
    for (const char* name : {"row1", "row2"})
    {
        rows.push_back(static_cast<LoggingWindow*>(
            list->AddChildWindow(std::make_unique<LoggingWindow>(name, 0, 0, 10, 10, false))));
    }
    auto heldBack = std::make_unique<LoggingWindow>("held", 0, 0, 10, 10, false);
    rows.push_back(heldBack.get());

    list->DeleteWindowRows(rows);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(CallLog(), Lines({"~row1", "~row2"}));
    // A child that was not among the rows stays.
    ASSERT_EQ(list->ChildWindows().size(), 1u);
    EXPECT_EQ(list->ChildWindows().front().get(), keep);
    // The test still owns this one, so its destructor line appears only now.
    heldBack.reset();
    EXPECT_EQ(CallLog(), Lines({"~row1", "~row2", "~held"}));
}

TEST_F(WindowManagerTest, AScreensOwnDialogIsHiddenNotDeletedWhenClosed)
{
    // A screen that keeps its dialog as a member: Escape must not free it under the screen.
    auto kept = std::make_unique<LoggingDialog>("kept", 0, 0, 100, 100);
    kept->MakeModal();
    // Reports success as for any dialog, but the manager does not own this one and only hides and
    // unregisters it.
    EXPECT_TRUE(GetWindowManager().CloseTopDialog());
    EXPECT_TRUE(CallLog().empty());
    EXPECT_FALSE(kept->visible);
    EXPECT_FALSE(kept->registered);
    EXPECT_TRUE(GetWindowManager().ModalWindows().empty());
    EXPECT_FALSE(Click(50, 50)) << "no longer modal";

    // Closing cleared both the visible flag and the registration, so showing the dialog again
    // takes both steps.
    kept->visible = true;
    kept->AddToWindowManager();
    EXPECT_EQ(GetWindowManager().Windows().size(), 1u);
    // The destructor takes the window out of the manager's list, so the screen may free it while
    // it is registered.
    kept.reset();
    EXPECT_TRUE(GetWindowManager().Windows().empty());
}

TEST_F(WindowManagerTest, ChildrenGetTheWheelAndRightClicksOfTheirParent)
{
    auto* parent = GetWindowManager().Open<GUI_WindowBase>();
    parent->SetRect(100, 100, 500, 500);
    parent->AddChildWindow(std::make_unique<LoggingWindow>("list", 120, 120, 200, 200, false));
    auto* hidden = parent->AddChildWindow(
        std::make_unique<LoggingWindow>("hidden", 300, 300, 400, 400, false));
    hidden->visible = false;
    parent->AddChildWindow(std::make_unique<LoggingWindow>("menu", 300, 120, 400, 200, false));

    MoveMouse(450, 450); // over the parent, away from the list: the list still scrolls
    GetWindowManager().OnWheelUp();
    // Children are asked in the order they were added until one takes the click, here the menu.
    // The hidden one is asked as well, though it got no wheel step.
    EXPECT_TRUE(RightClick(350, 150));
    // Inside the parent but in no child: the parent does not take a right click for itself.
    EXPECT_FALSE(RightClick(450, 450));
    EXPECT_EQ(CallLog(), Lines({"wheel list", "wheel menu", "right list", "right hidden",
                                "right menu", "right list", "right hidden", "right menu"}));
}

namespace
{
// A window that logs every offer (update, left or right click) under its label and may
// act on it: close windows, itself included, or open new ones. It takes a click inside it.
class RoutedWindow : public GUI_WindowBase
{
public:
    // Does not register itself; OpenRouted or AddToWindowManager has to do that.
    RoutedWindow(std::string name, int left, int top, int right, int bottom, bool dialog)
        : label(std::move(name)), dialog(dialog)
    {
        SetRect(float(left), float(top), float(right), float(bottom));
    }
    ~RoutedWindow() override { CallLog().push_back("~" + label); }
    bool IsDialog() override { return dialog; }
    void Update() override { Offer("update"); }
    // Offer must come first: it returns false when the action deleted this window, and then
    // IsInside is not called on a dead object.
    bool OnClick(float x, float y) override { return Offer("click") && IsInside(x, y); }
    // Logs the same word as a left click, so one expected list serves both buttons.
    bool OnRightClick(float x, float y) override { return Offer("click") && IsInside(x, y); }

    // Runs the action and tells whether this window survived it.
    bool Offer(const char* what)
    {
        CallLog().push_back(std::string(what) + " " + label);
        if (!onOffer)
            return true;
        const std::function<void()> action = onOffer; // the action may delete this window
        // Fetched before the action and held in a local, because afterwards there may be no window
        // left to ask.
        auto alive = AliveToken();
        action();
        return *alive;
    }

    std::string label;
    bool dialog;
    // May be left empty; the window then only logs.
    std::function<void()> onOffer;
};

RoutedWindow* OpenRouted(const std::string& name, int l, int t, int r, int b, bool dialog = false)
{
    return GetWindowManager().Open<RoutedWindow>(name, l, t, r, b, dialog);
}
} // namespace

TEST_F(WindowManagerTest, WindowsClosedOrOpenedDuringAnUpdateWalkAreSkipped)
{
    auto* a = OpenRouted("a", 0, 0, 10, 10);
    auto* b = OpenRouted("b", 0, 0, 10, 10);
    auto* c = OpenRouted("c", 0, 0, 10, 10);
    auto* d = OpenRouted("d", 0, 0, 10, 10);
    // Front to back is d, c, b, a: c closes b (still to come), d (already updated) and
    // itself, and opens e, which waits for the next walk.
    c->onOffer = [b, c, d]
    {
        GetWindowManager().DeleteWindow(b);
        GetWindowManager().DeleteWindow(d);
        // From here on c is gone, but this lambda keeps running because Offer called a copy of it.
        GetWindowManager().DeleteWindow(c);
        OpenRouted("e", 0, 0, 10, 10);
    };
    Frame();
    EXPECT_EQ(CallLog(), Lines({"update d", "update c", "~b", "~d", "~c", "update a"}));
    // Of the four only a is left, and e has joined it.
    ASSERT_EQ(GetWindowManager().Windows().size(), 2u);
    EXPECT_EQ(GetWindowManager().Windows()[0], a);

    CallLog().clear();
    Frame();
    EXPECT_EQ(CallLog(), Lines({"update e", "update a"}));

    // The same among modal windows, newest first: the newer closes the older.
    CallLog().clear();
    auto* older = OpenRouted("older", 0, 0, 10, 10, true);
    auto* newer = OpenRouted("newer", 0, 0, 10, 10, true);
    older->MakeModal();
    newer->MakeModal();
    newer->onOffer = [older] { GetWindowManager().DeleteWindow(older); };
    // The older one is deleted before its turn and is never updated, and the plain windows get
    // nothing while a modal one exists.
    Frame();
    EXPECT_EQ(CallLog(), Lines({"update newer", "~older"}));
    EXPECT_EQ(GetWindowManager().ModalWindows().size(), 1u);
}

// Left and right clicks go through one routine: the same windows are offered the click in
// the same order, whichever button it was.
TEST_F(WindowManagerTest, LeftAndRightClicksTakeTheSameRoute)
{
    struct Case
    {
        const char* name;
        // Builds the scene afresh for each button, since a click may close windows.
        std::function<void()> open;
        int x;
        int y;
        std::vector<std::string> offered;
        bool taken;
    };
    // At 350, 350 the dialog is asked first and misses, then the front window takes the click, so
    // the back one, which also contains the point, is not asked.
    const auto plainAndDialog = []
    {
        OpenRouted("back", 0, 0, 400, 400);
        OpenRouted("dialog", 500, 0, 600, 100, true);
        OpenRouted("front", 300, 300, 500, 500);
    };
    const Case cases[] = {
        {"dialogs first, then front to back, up to the taker", plainAndDialog, 350, 350,
         Lines({"click dialog", "click front"}), true},
        {"nobody takes it: the screen gets it", plainAndDialog, 900, 700,
         Lines({"click dialog", "click front", "click back"}), false},
        {"modal windows only, newest first, and always taken",
         []
         {
             OpenRouted("plain", 0, 0, 1024, 768);
             OpenRouted("m1", 0, 0, 10, 10, true)->MakeModal();
             OpenRouted("m2", 20, 0, 30, 10, true)->MakeModal();
         },
         900, 700, Lines({"click m2", "click m1"}), true},
        {"a window closed by the one offered before it is skipped",
         []
         {
             // Each call captures the new back window; the pointer from the previous run is dead
             // by then.
             auto* back = OpenRouted("back", 0, 0, 400, 400);
             OpenRouted("middle", 0, 0, 400, 400)->onOffer = [back]
             { GetWindowManager().DeleteWindow(back); };
             OpenRouted("front", 500, 500, 600, 600);
         },
         900, 700, Lines({"click front", "click middle", "~back"}), false},
    };
    for (const Case& c : cases)
    {
        for (bool right : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (right ? " (right)" : " (left)"));
            c.open();
            CallLog().clear();
            EXPECT_EQ(right ? RightClick(c.x, c.y) : Click(c.x, c.y), c.taken);
            EXPECT_EQ(CallLog(), c.offered);
            // Deleting the scene logs its destructors, so the log is cleared once more before the
            // next run.
            GetWindowManager().DeleteAllWindows();
            CallLog().clear();
        }
    }
}

TEST_F(WindowManagerTest, DeletingAllWindowsLeavesEveryListEmpty)
{
    OpenRouted("owned", 0, 0, 10, 10);
    auto* modal = OpenRouted("modal", 0, 0, 10, 10, true);
    modal->MakeModal();
    // The modal window is now in all three lists, and deleting it once must empty each of them.
    GetWindowManager().QueueDelete(modal);
    auto kept = std::make_unique<RoutedWindow>("kept", 0, 0, 10, 10, false);
    kept->AddToWindowManager();
    ASSERT_EQ(GetWindowManager().Windows().size(), 3u);

    GetWindowManager().DeleteAllWindows();
    EXPECT_TRUE(GetWindowManager().Windows().empty());
    EXPECT_TRUE(GetWindowManager().ModalWindows().empty());
    EXPECT_TRUE(GetWindowManager().PendingDeletions().empty());
    EXPECT_EQ(CallLog(), Lines({"~modal", "~owned"})) << "owned windows go, newest first";
    EXPECT_FALSE(kept->registered) << "a screen's window is only let go";

    // The screen may register it again, and its death takes it out of the list.
    CallLog().clear();
    kept->AddToWindowManager();
    EXPECT_EQ(GetWindowManager().Windows().size(), 1u);
    kept.reset();
    EXPECT_TRUE(GetWindowManager().Windows().empty());
    // With no window left the frame adds nothing; an entry left over in the list would be used
    // here after its window was freed.
    Frame();
    EXPECT_EQ(CallLog(), Lines({"~kept"}));
}
