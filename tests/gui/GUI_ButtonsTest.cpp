/*
 * Tests the clickable GUI controls and their tooltips by simulating the mouse and checking the
 * callbacks, click sounds, state and pixels that follow. Most buttons belong to a window opened
 * through the window manager, so a click passes through the manager to the button and on to its
 * callback. A callback gets a single integer word, which carries a counter's address, a button's
 * address or an index, and it records the call in that counter or in the shared call log. The
 * order of steps matters: Frame updates hover and raises a resting tooltip, while Render draws and
 * lowers the tooltip's level again.
 */
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonTab.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CheckButton.h"
#include "gui/GUI_CloseButton.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_IconHoldButton.h"
#include "gui/GUI_ScreenFader.h"
#include "gui/GUI_ScrollButton.h"
#include "gui/GUI_ScrollTarget.h"
#include "gui/GUI_SubtleTextButton.h"
#include "gui/GUI_ToggleButton.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"

using guitest::CountCall;
using guitest::GuiFixture;

namespace
{
// Packs the counter's address into the word a button hands to its callback, so the counter must
// outlive every click that can reach that button.
intptr_t Word(int& counter)
{
    return reinterpret_cast<intptr_t>(&counter);
}
} // namespace

class ButtonsTest : public GuiFixture
{
protected:
    // A window holding the buttons, registered like any floating window.
    GUI_WindowBase* Host()
    {
        // The window is opened on the first call and shared afterwards, so a test can call Host()
        // repeatedly and still put all its buttons on one window.
        if (!host_)
        {
            host_ = GetWindowManager().Open<GUI_WindowBase>();
            host_->SetRect(0, 0, 600, 400);
        }
        return host_;
    }
    // Null until Host() is first called; gtest builds a new fixture for each test, so no window
    // carries over from one to the next.
    GUI_WindowBase* host_ = nullptr;
};

TEST_F(ButtonsTest, ClickStatesOfATextButton)
{
    int calls = 0;
    auto* button = Host()->MakeButton<GUI_ButtonText>(CountCall, "SOME_KEY", Word(calls));
    button->SetRect(100, 100, 300, 140);
    EXPECT_EQ(button->label, "SOME_KEY") << "a missing key shows itself";
    EXPECT_EQ(button->parentWindow, Host());

    struct Case
    {
        bool enabled, muted;
        int calls, sounds;
    };
    // Muting drops only the sound, so the call still counts (1 call, 0 sounds). Disabling drops
    // both, yet the click is still consumed and does not fall through to what lies beneath.
    for (const Case c : {Case{true, false, 1, 1}, Case{true, true, 1, 0}, Case{false, false, 0, 0}})
    {
        calls = 0;
        // Both counts start from zero in each case; otherwise the sound of the first case could be
        // counted in the muted one.
        StopSounds();
        button->enabled = c.enabled;
        button->muted = c.muted;
        EXPECT_TRUE(Click(150, 120)) << "taken even when disabled";
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(ClickSounds(), c.sounds);
    }
    StopSounds();
    // The last case left the button unmuted, and it is enabled again here, so the missing callback
    // is the one reason left for the silence.
    button->callback = nullptr;
    button->enabled = true;
    EXPECT_TRUE(Click(150, 120));
    EXPECT_EQ(ClickSounds(), 0) << "no callback: nothing at all";
}

TEST_F(ButtonsTest, HoverNeedsAnEnabledButtonAndAsksForTheHand)
{
    auto* button = Host()->MakeButton<GUI_ButtonText>(nullptr, "K", 0);
    button->SetRect(100, 100, 300, 140);
    MoveMouse(150, 120);
    Frame();
    EXPECT_EQ(button->hover, 1);
    EXPECT_EQ(GetCursors().cursorIndex, GUI_CursorSet::kHand);

    // The hand from the previous frame is cleared by hand, so that the check below shows whether
    // the disabled button asks for it again.
    GetCursors().cursorIndex = GUI_CursorSet::kArrow;
    button->enabled = false;
    Frame();
    EXPECT_EQ(button->hover, 0);
    EXPECT_EQ(GetCursors().cursorIndex, GUI_CursorSet::kArrow);

    // Draw drops a hover the mouse has left, before the next update.
    button->enabled = true;
    Frame();
    MoveMouse(500, 300);
    button->Draw();
    EXPECT_EQ(button->hover, 0);
}

TEST_F(ButtonsTest, ADeferredButtonRunsItsActionAfterTheFade)
{
    int calls = 0;
    auto* button = Host()->MakeButton<GUI_ButtonText>(CountCall, "K", Word(calls));
    button->SetRect(100, 100, 300, 140);
    button->deferred = true;
    EXPECT_TRUE(Click(150, 120));
    EXPECT_EQ(calls, 0);
    GUI_ScreenFader& fader = GetScreenFader();
    EXPECT_EQ(fader.state, GUI_ScreenFader::kFadingOut);
    // The fader takes both the callback and its word, which is all it needs to make the same call
    // later. This test stops while the screen is still fading out, so the counter stays at 0.
    EXPECT_EQ(fader.callback, &CountCall);
    EXPECT_EQ(fader.userWord, Word(calls));
    EXPECT_TRUE(GetInput().inputBlocked);

    // Clicks during the fade are dropped by the input manager.
    MoveMouse(150, 120);
    PressLeft();
    EXPECT_FALSE(GetInput().IsLeftButtonHeld());
}

TEST_F(ButtonsTest, TooltipShowsAfterItsDelayAndGoesOneDrawAfterTheMouseLeaves)
{
    auto* button = Host()->MakeButton<GUI_ButtonText>(nullptr, "K", 0);
    button->SetRect(100, 100, 300, 140);
    button->SetTooltip("Short help", GUI_Tooltip::kButtonDelay);
    GUI_Tooltip* tip = button->Tooltip();

    MoveMouse(150, 120);
    int frames = 0;
    // The limit of 200 frames ends the loop if the tooltip never appears, so a failure shows up in
    // the checks below and not as a hang.
    while (tip->level == 0.0f && frames < 200)
    {
        Frame();
        ++frames;
    }
    // The input counts resting frames from the frame after the mouse arrived.
    EXPECT_EQ(GetInput().StillCount(), GUI_Tooltip::kButtonDelay + 1);
    EXPECT_GE(frames, GUI_Tooltip::kButtonDelay);

    // Each draw takes 0.5 off the level and each frame with the mouse at rest puts it back to 1,
    // so the level goes 1, 0.5, 1, 0.5 up to the point where the mouse leaves.
    Render();
    EXPECT_FLOAT_EQ(tip->level, 0.5f);
    EXPECT_TRUE(tip->laidOut);
    EXPECT_EQ(tip->rect.left, 150 + 30);
    Frame();
    EXPECT_FLOAT_EQ(tip->level, 1.0f) << "kept up while the mouse rests";
    Render();

    // The level is 0.5 here. With the mouse away, Frame no longer raises it, so the next Render
    // draws the tooltip a last time and brings it to 0; the Render after that must not take it
    // below 0.
    MoveMouse(500, 300);
    Frame();
    Render();
    EXPECT_FLOAT_EQ(tip->level, 0.0f) << "drawn once more";
    EXPECT_TRUE(QueuedTooltips().empty());
    Render();
    EXPECT_FLOAT_EQ(tip->level, 0.0f);
}

TEST_F(ButtonsTest, TooltipLayoutWrapsAndStaysOnScreen)
{
    GUI_Tooltip tip(std::string(60, 'W'), 0);
    tip.level = 1.0f;
    tip.Layout();
    EXPECT_EQ(tip.width, 240);
    GUI_Tooltip oneLine("W", 0);
    oneLine.Layout();
    EXPECT_GT(tip.height, 2 * (oneLine.height - 4)) << "the long line wraps";

    struct Case
    {
        int mouseX, mouseY, left, top;
    };
    const int w = tip.width, h = tip.height;
    // The box normally starts 30 pixels right of the mouse. At x 1000 it would span 1030 to 1270,
    // so it flips to the left and spans 760 to 1000, with no gap. At y 760 it is moved up so that
    // its bottom edge meets the mouse.
    for (const Case c :
         {Case{100, 100, 130, 100}, Case{1000, 100, 1000 - w, 100}, Case{100, 760, 130, 760 - h}})
    {
        MoveMouse(c.mouseX, c.mouseY);
        tip.PlaceNearMouse();
        EXPECT_EQ(tip.rect.left, c.left) << c.mouseX << "," << c.mouseY;
        EXPECT_EQ(tip.rect.top, c.top) << c.mouseX << "," << c.mouseY;
        EXPECT_EQ(tip.rect.right - tip.rect.left, w);
    }
}

// A tooltip told to keep clear of controls goes above them when it would cover them (below
// when the screen has no room above, or below first when told so), its drawn box a few pixels
// off; one that does not cover them stays by the mouse.
TEST_F(ButtonsTest, ATooltipKeepsClearOfTheControlsItIsToldOf)
{
    GUI_Tooltip tip("Answer this challenge with a fleet of your own", 0);
    tip.Layout();
    const int w = tip.width, h = tip.height;
    const int frame = GUI_Tooltip::kFrame;
    enum class Goes
    {
        Above,
        Below,
        ByTheMouse
    };
    struct Case
    {
        GUIRect keep;
        bool belowFirst;
        int mouseX, mouseY;
        Goes goes;
    };
    // In the second case a box right of the mouse would start at 1020, past the control's right
    // edge at 1000; only the flip to the left makes it cover the control. The third control starts
    // at y 10, which leaves no room above. The last one asks for below first but ends at y 760, so
    // the box has to go above.
    for (const Case c : {Case{{400, 300, 640, 320}, false, 500, 310, Goes::Above},
                         Case{{900, 300, 1000, 320}, false, 990, 310, Goes::Above},
                         Case{{400, 10, 640, 30}, false, 500, 20, Goes::Below},
                         Case{{400, 600, 640, 620}, false, 100, 100, Goes::ByTheMouse},
                         Case{{400, 300, 640, 420}, true, 500, 310, Goes::Below},
                         Case{{400, 700, 640, 760}, true, 500, 710, Goes::Above}})
    {
        tip.keepClear = c.keep;
        tip.belowFirst = c.belowFirst;
        MoveMouse(c.mouseX, c.mouseY);
        tip.PlaceNearMouse();
        switch (c.goes)
        {
        case Goes::Above:
            EXPECT_LE(tip.rect.bottom, c.keep.top - frame) << c.mouseX << "," << c.mouseY;
            break;
        case Goes::Below:
            EXPECT_GE(tip.rect.top, c.keep.bottom + frame) << c.mouseX << "," << c.mouseY;
            break;
        case Goes::ByTheMouse:
            EXPECT_EQ(tip.rect.top, c.mouseY);
            break;
        }
        EXPECT_EQ(tip.rect.bottom - tip.rect.top, h);
        EXPECT_EQ(tip.rect.right - tip.rect.left, w);
        // The drawn box keeps at least a pixel clear of the controls.
        EXPECT_FALSE(Overlaps(tip.rect, c.keep, frame + 1)) << c.mouseX << "," << c.mouseY;
    }
}

TEST_F(ButtonsTest, OnlyTheFirstShownTooltipIsDrawn)
{
    GUI_Tooltip hidden("a", 0), first("b", 0), second("c", 0);
    first.level = second.level = 1.0f;
    for (GUI_Tooltip* tip : {&hidden, &first, &second})
        tip->Draw();
    // Draw queues even a tooltip at level 0; the choice of which one to show is made later, in
    // DrawQueuedTooltips.
    EXPECT_EQ(QueuedTooltips().size(), 3u);
    DrawQueuedTooltips();
    EXPECT_FLOAT_EQ(first.level, 0.5f);
    // Only the tooltip that is drawn loses level, so the skipped one keeps its full 1.0.
    EXPECT_FLOAT_EQ(second.level, 1.0f) << "skipped this frame";
    EXPECT_TRUE(QueuedTooltips().empty());

    // A tooltip that dies leaves the queue.
    {
        GUI_Tooltip gone("d", 0);
        gone.Draw();
    }
    EXPECT_TRUE(QueuedTooltips().empty());
}

TEST_F(ButtonsTest, HoldButtonRepeatsEveryFrameWhileHeld)
{
    int calls = 0;
    auto* button =
        Host()->MakeButton<GUI_IconHoldButton>(CountCall, "gui_scrollup.dds", Word(calls));
    button->SetRect(100, 100, 132, 132);
    MoveMouse(110, 110);
    PressLeft();
    EXPECT_TRUE(GetWindowManager().OnLeftClick());
    EXPECT_EQ(calls, 1);
    // The click itself made the first call, and each of the three draws with the mouse still down
    // on the button adds one, giving 4.
    for (int frame = 0; frame < 3; ++frame)
        Render();
    EXPECT_EQ(calls, 4);
    MoveMouse(300, 300);
    Render();
    EXPECT_FALSE(button->held);
    EXPECT_EQ(calls, 4);

    MoveMouse(110, 110);
    // The left button has been down since PressLeft above, so a new click is enough to start
    // holding again. The click makes call 5 and the Render call 6; the Render after the release
    // adds none.
    EXPECT_TRUE(GetWindowManager().OnLeftClick());
    Render();
    ReleaseLeft();
    Render();
    EXPECT_EQ(calls, 6);
    EXPECT_FALSE(button->held);
}

namespace
{
// Reads the box during the callback, so the log also proves that the tick flips before the
// callback runs.
void ReadTick(intptr_t userData)
{
    auto* box = reinterpret_cast<GUI_CheckButton*>(userData);
    guitest::CallLog().push_back(box->ticked ? "ticked" : "clear");
}
} // namespace

TEST_F(ButtonsTest, CheckButtonFlipsOnlyOnItsBox)
{
    auto* box = Host()->MakeButton<GUI_CheckButton>(ReadTick, std::string(80, 'L'), 0);
    // The box's own address exists only once MakeButton has returned, so the word is filled in
    // afterwards.
    box->userData = reinterpret_cast<intptr_t>(box);
    box->SetRect(100, 100, 400, 142);
    // The 80 letters passed in are cut to 63.
    EXPECT_EQ(box->label.size(), 63u);

    // The point (300, 120) lies inside the button's rectangle, so the refusal comes from the
    // narrower test for the tick box itself.
    EXPECT_FALSE(box->OnClick(300, 120)) << "the label does not take it";
    EXPECT_TRUE(box->OnClick(137, 121));
    EXPECT_TRUE(box->OnClick(137, 121));
    EXPECT_EQ(guitest::CallLog(), (std::vector<std::string>{"ticked", "clear"}));

    box->enabled = false;
    EXPECT_TRUE(box->OnClick(137, 121));
    EXPECT_FALSE(box->ticked) << "a disabled box keeps its state";
}

TEST_F(ButtonsTest, CloseButtonDeletesItsDialogAndTakesTheClick)
{
    auto* dialog = GetWindowManager().Open<GUI_Dialog>(true);
    dialog->SetRect(100, 100, 400, 300);
    ASSERT_NE(dialog->closeButton, nullptr);
    EXPECT_EQ(dialog->closeButton->parentWindow, dialog);
    Render(); // places the close button
    // The button sits 36 pixels in from the dialog's right edge and 8 below its top, at (364,
    // 108), so the click at (380, 120) lands on it only after the Render above has placed it.
    EXPECT_EQ(dialog->closeButton->rect.left, 400 - 36);
    EXPECT_EQ(dialog->closeButton->rect.top, 108);
    dialog->closeButton->muted = true;
    StopSounds();
    EXPECT_TRUE(Click(380, 120));
    // The click has removed the dialog, so neither it nor its close button may be used from here
    // on.
    EXPECT_TRUE(GetWindowManager().Windows().empty());
    EXPECT_EQ(ClickSounds(), 1) << "the close button always clicks";

    // Without a parent it reports and deletes nothing.
    GUI_CloseButton orphan;
    orphan.Activate();
}

namespace
{
// The scroll buttons are given a direction flag but no callback; their clicks reach these
// overrides through the window that holds them.
class ScrollingHost : public GUI_WindowBase, public GUI_ScrollTarget
{
public:
    void ScrollUp() override { guitest::CallLog().push_back("up"); }
    void ScrollDown() override { guitest::CallLog().push_back("down"); }
};

void ToggleFlag(intptr_t index)
{
    guitest::CallLog().push_back("flag " + std::to_string(index));
}
} // namespace

TEST_F(ButtonsTest, ScrollToggleTabAndSubtleButtons)
{
    auto* list = GetWindowManager().Open<ScrollingHost>();
    list->SetRect(0, 0, 200, 200);
    list->MakeButton<GUI_ScrollButton>("gui_scrollup.dds", false)->SetRect(0, 0, 20, 20);
    list->MakeButton<GUI_ScrollButton>("gui_scrolldown.dds", true)->SetRect(0, 180, 20, 200);
    EXPECT_TRUE(Click(5, 5));
    EXPECT_TRUE(Click(5, 190));

    // This callback is shared by the whole class of toggles and not set per button, so it is put
    // back to null below to keep it out of later tests.
    GUI_ToggleButton::PanelToggleCallback() = ToggleFlag;
    auto* toggle = list->MakeButton<GUI_ToggleButton>(2);
    toggle->SetRect(50, 50, 100, 100);
    toggle->muted = true;
    EXPECT_TRUE(Click(60, 60));
    EXPECT_TRUE(toggle->on);
    GUI_ToggleButton::PanelToggleCallback() = nullptr;
    EXPECT_EQ(guitest::CallLog(), (std::vector<std::string>{"up", "down", "flag 2"}));

    // Pixels: an unselected tab, a selected tab, and a subtle button lit by hover.
    auto* tab = list->MakeButton<GUI_ButtonTab>(nullptr, "", 0);
    tab->SetRect(300, 300, 400, 334);
    auto* selected = list->MakeButton<GUI_ButtonTab>(nullptr, "", 0);
    selected->SetRect(300, 400, 400, 434);
    selected->selected = true;
    auto* subtle = list->MakeButton<GUI_SubtleTextButton>(nullptr, "", 0);
    subtle->SetRect(500, 300, 600, 320);
    // Adds the red, green and blue bytes and ignores the top byte, giving 0 to 765; 0xFFFF00FF,
    // for example, gives 255 + 0 + 255 = 510.
    auto brightness = [this](int x, int y)
    {
        const uint32_t p = Pixel(x, y);
        return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
    };
    list->visible = true;
    Render();
    list->DrawButtons();
    const int tabPlain = brightness(350, 320);
    const int tabSelected = brightness(350, 420);
    const int subtleIdle = brightness(550, 310);
    EXPECT_GT(tabSelected, tabPlain + 60);
    // Frame has to run before the redraw, since it is what turns the new mouse position into
    // hover.
    MoveMouse(550, 310);
    Frame();
    Render();
    list->DrawButtons();
    EXPECT_GT(brightness(550, 310), subtleIdle + 20);
}

// A button placed at fractional edges (as the main menu's row places them) keeps its frame
// whole: the stretched middle meets the right cap, with no column of the backdrop between.
TEST_F(ButtonsTest, ATextButtonsFrameHasNoGapAtFractionalEdges)
{
    GUI_WindowBase* host = Host();
    auto* button = host->MakeButton<GUI_ButtonText>(nullptr, "", 0);
    // With the width of 116.25 these give right edges of 216.25, 345, 471.75 and 598.5, so both
    // edges go through whole, quarter, half and three-quarter positions.
    const float lefts[] = {100.0f, 228.75f, 355.5f, 482.25f};
    for (const float left : lefts)
    {
        SCOPED_TRACE(left);
        button->SetRect(left, 200.0f, left + 116.25f, 220.0f);
        // The backdrop is filled with a colour the frame is not expected to contain, so any pixel
        // that still has it after the buttons are drawn is a gap.
        Render(0xFFFF00FF);
        host->DrawButtons();
        int gaps = 0;
        // Two pixels are left out at each end, so the outer edge of the frame does not count as a
        // gap; the row at y 210 runs through the middle of the button.
        for (int x = button->rect.left + 2; x < button->rect.right - 2; ++x)
        {
            gaps += Pixel(x, 210) == 0xFFFF00FFu ? 1 : 0;
        }
        EXPECT_EQ(gaps, 0) << "columns of the backdrop inside the frame";
    }
}
