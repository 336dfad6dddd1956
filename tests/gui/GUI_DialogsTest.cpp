/*
 * Drives dialogs, menus, bars, scan lines and text widgets through the window manager and checks
 * them by their fields, by the calls they make and by pixels read back from the device. Callbacks
 * and hooks write to a shared call log, so an exact log also proves that nothing else ran.
 * Animated parts run on a fake clock that moves only when a test advances it, so a step of time
 * comes before the draw that should show it. Text is measured with the font currently set in the
 * shared renderer, so a test selects the font before it measures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "GfxTestSupport.h"
#include "GuiTestSupport.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/FormatShortText.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CloseButton.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_LimitBar.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_RCMenuBase.h"
#include "gui/GUI_ScreenFader.h"
#include "gui/GUI_ShinyDialog.h"
#include "gui/GUI_SimpleProgressBar.h"
#include "gui/GUI_SubtleTextButton.h"
#include "gui/GUI_TextBatch.h"
#include "gui/GUI_TextDialog.h"
#include "gui/GUI_TutorialHooks.h"
#include "gui/GUI_WindowManager.h"
#include "platform/Clock.h"
#include "platform/GfxDevice.h"

using guitest::CallLog;
using guitest::GuiFixture;

namespace
{
// Logs the word as well as the call, so a log of "yes 0" shows both that the answer ran and that
// it was given 0.
void Answered(intptr_t word)
{
    CallLog().push_back("yes " + std::to_string(word));
}

// The battle screen's answer to a battle question.
struct ResumeRecorder final : GUI_ConfirmDialog::BattleHooks
{
    void ResumeBattle() override { CallLog().push_back("resume"); }
};

// A fixed clock for the timers of these tests.
struct FakeClock
{
    explicit FakeClock(double start = 1000.0) : now(start) { platform::SetFakeTime(now); }
    ~FakeClock() { platform::ClearFakeTime(); }
    void Advance(double ms)
    {
        now += ms;
        platform::SetFakeTime(now);
    }
    double now;
};

const std::string kFourLines = "This question has enough words in it to wrap over several "
                               "lines of the box, and a few more words so that it takes four.";
} // namespace

class DialogsTest : public GuiFixture
{
};

TEST_F(DialogsTest, ConfirmDialogLayoutAndModality)
{
    GUI_ConfirmDialog* dialog = ShowConfirmDialog("TITLE_KEY", kFourLines, Answered, false);
    GetTextRenderer().SetFont("zekton16.dds", 16);
    // The expected height is the text wrapped at 348 pixels plus 110 for everything around it. A
    // width of 400 starting at 312 leaves 312 on the right of a 1024 pixel screen, so the box is
    // centred.
    const float textHeight = GetTextRenderer().GetWrappedTextHeight(kFourLines, 348);
    EXPECT_EQ(dialog->height, int(textHeight + 110));
    EXPECT_EQ(dialog->width, 400);
    EXPECT_EQ(dialog->rect.left, 312);
    EXPECT_EQ(dialog->title, "TITLE_KEY");
    EXPECT_TRUE(dialog->modal);
    EXPECT_EQ(GUI_ConfirmDialog::Live(), dialog);

    // The No button is 20 pixels high and ends 10 above the bottom edge. The client area stops 40
    // above that edge, which leaves 10 pixels between it and the button.
    const GUIRect no = dialog->noButton->rect, yes = dialog->yesButton->rect;
    EXPECT_EQ(no.left, dialog->rect.left + 20);
    EXPECT_EQ(no.bottom, dialog->rect.bottom - 10);
    EXPECT_EQ(no.top, dialog->rect.bottom - 30);
    EXPECT_EQ(yes.right, dialog->rect.right - 10);
    EXPECT_LT(no.right, yes.left);
    EXPECT_EQ(dialog->clientRect.bottom, dialog->rect.bottom - 40);

    // Modal: a window elsewhere gets nothing.
    auto* other = GetWindowManager().Open<GUI_WindowBase>();
    other->SetRect(0, 0, 100, 100);
    // The point is inside the other window and well left of the dialog, which starts at 312. The
    // click still counts as handled, because the modal dialog swallows it.
    EXPECT_TRUE(Click(50, 50));
    EXPECT_EQ(GetWindowManager().Windows().back(), other) << "not brought to the front";
    EXPECT_TRUE(CallLog().empty());
}

TEST_F(DialogsTest, ConfirmAnswers)
{
    // Yes runs the callback once, with 0, and closes.
    GUI_ConfirmDialog* dialog = ShowConfirmDialog("T", "Q", Answered, false);
    dialog->yesButton->muted = true;
    EXPECT_TRUE(Click(dialog->yesButton->rect.left + 5, dialog->yesButton->rect.top + 5));
    EXPECT_EQ(GUI_ConfirmDialog::Live(), nullptr);
    EXPECT_TRUE(GetWindowManager().Windows().empty());
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"yes 0"}));

    // No to a question the battle asked resumes the battle; Escape leaves it paused.
    CallLog().clear();
    ResumeRecorder battle;
    ScopedHook<GUI_ConfirmDialog::BattleHooks> installed(GUI_ConfirmDialog::Battle(), battle);
    dialog = ShowConfirmDialog("T", "Q", Answered, false);
    // The flag is set after the question is open, and marks that question as the battle's.
    // Answering No has to clear it, or a later question would pass for one from the battle.
    GUI_ConfirmDialog::BattleQuestion() = true;
    dialog->noButton->muted = true;
    EXPECT_TRUE(Click(dialog->noButton->rect.left + 5, dialog->noButton->rect.top + 5));
    EXPECT_FALSE(GUI_ConfirmDialog::BattleQuestion());
    dialog = ShowConfirmDialog("T", "Q", Answered, false);
    GUI_ConfirmDialog::BattleQuestion() = true;
    // Closing from the keyboard takes this path. The log must still hold just the one "resume"
    // that the No button wrote.
    EXPECT_TRUE(GetWindowManager().CloseTopDialog());
    EXPECT_EQ(GUI_ConfirmDialog::Live(), nullptr);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"resume"}));

    // A new question replaces the open one without running anything.
    GUI_ConfirmDialog* first = ShowConfirmDialog("T", "Q", Answered, false);
    GUI_ConfirmDialog* second = ShowConfirmDialog("T", "Q2", Answered, false);
    // The first pointer is compared with null but not followed, because opening the second
    // question has removed the first from the window list.
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(GetWindowManager().Windows().size(), 1u);
    EXPECT_EQ(GUI_ConfirmDialog::Live(), second);
    EXPECT_EQ(GetWindowManager().ModalWindows().size(), 1u);
    // The one entry is the "resume" from above, so replacing a question counts as neither Yes nor
    // No.
    EXPECT_EQ(CallLog().size(), 1u);
}

TEST_F(DialogsTest, DeferredYesWaitsForTheFade)
{
    // With true as the last argument, Yes does not call the callback itself. It hands the callback
    // and the word 0 to the screen fader and blocks input, while the dialog closes at once.
    GUI_ConfirmDialog* dialog = ShowConfirmDialog("T", "Q", Answered, true);
    dialog->yesButton->muted = true;
    EXPECT_TRUE(Click(dialog->yesButton->rect.left + 5, dialog->yesButton->rect.top + 5));
    EXPECT_TRUE(CallLog().empty());
    EXPECT_EQ(GetScreenFader().callback, &Answered);
    EXPECT_EQ(GetScreenFader().userWord, 0);
    EXPECT_TRUE(GetInput().inputBlocked);
    EXPECT_TRUE(GetWindowManager().Windows().empty());
}

TEST_F(DialogsTest, ConfirmWithoutCallbackStillOpensAndYesRunsNothing)
{
    // A null callback is allowed: Yes then just closes the dialog.
    GUI_ConfirmDialog* dialog = ShowConfirmDialog("T", "Q", nullptr, false);
    dialog->yesButton->muted = true;
    EXPECT_TRUE(Click(dialog->yesButton->rect.left + 5, dialog->yesButton->rect.top + 5));
    EXPECT_TRUE(GetWindowManager().Windows().empty());
}

TEST_F(DialogsTest, MessageBoxIsModalAndReplacesTheOpenOne)
{
    GUI_Message* first = ShowMessage(kFourLines, "NOTICE");
    GetTextRenderer().SetFont("zekton16.dds", 16);
    // The notice adds 80 pixels to its wrapped text, 30 fewer than the confirm dialog adds to the
    // same text at the same wrap width.
    EXPECT_EQ(first->height, int(GetTextRenderer().GetWrappedTextHeight(kFourLines, 348) + 80));
    EXPECT_EQ(first->text, kFourLines);
    EXPECT_EQ(first->title, "NOTICE");
    GUI_Message* second = ShowMessage("Other", "NOTICE");
    EXPECT_EQ(GUI_Message::Live(), second);
    EXPECT_EQ(GetWindowManager().Windows().size(), 1u);
    EXPECT_EQ(GetWindowManager().ModalWindows().size(), 1u);
    EXPECT_TRUE(Click(0, 0)) << "modal";
    EXPECT_TRUE(GetWindowManager().CloseTopDialog());
    EXPECT_EQ(GUI_Message::Live(), nullptr);
}

namespace
{
// A menu 200 pixels wide with a title that cannot fit. Items are stacked from nextItemTop, here 20
// pixels below the top edge, so that the title has room above them.
class TestMenu : public GUI_RCMenuBase
{
public:
    TestMenu()
    {
        SetRect(100, 100, 300, 200);
        nextItemTop = 120;
        SetTitle("A title that is far too long to fit on one line of this menu");
    }
};

// Closes the menu from inside the callback of one of its own items, so the click handling has to
// cope with its window going away during the call.
void CloseMenuItem(intptr_t)
{
    CallLog().push_back("item");
    GUI_RCMenuBase::CloseOpenMenu();
}
} // namespace

TEST_F(DialogsTest, RightClickMenuClosesOnAClickOutsideThatStillGoesThrough)
{
    int behindClicks = 0;
    auto* behind = GetWindowManager().Open<GUI_WindowBase>();
    behind->SetRect(400, 400, 600, 600);
    // The address of the local counter travels as the callback's word, which is how CountCall can
    // add to it.
    behind
        ->MakeButton<GUI_ButtonText>(guitest::CountCall, "B",
                                     reinterpret_cast<intptr_t>(&behindClicks))
        ->SetRect(400, 400, 600, 440);
    behind->Buttons().back()->muted = true;

    auto* menu = GetWindowManager().Open<TestMenu>();
    EXPECT_TRUE(menu->IsDialog());
    // The title has to be cut to less than 184 pixels: the menu's 200 less a margin of 16.
    EXPECT_LT(GetTextRenderer().GetTextWidth(menu->title), 200 - 16);
    EXPECT_FALSE(menu->title.empty());
    auto* item = menu->AddItem(std::make_unique<GUI_SubtleTextButton>(CloseMenuItem, "I", 0));
    auto* second = menu->AddItem(std::make_unique<GUI_SubtleTextButton>(CloseMenuItem, "J", 0));
    item->muted = second->muted = true;
    // Items are 20 pixels high with a gap of 4: the first takes 120 to 140, so the second starts
    // at 144.
    EXPECT_EQ(item->rect.left, 104);
    EXPECT_EQ(item->rect.top, 120);
    EXPECT_EQ(item->rect.bottom, 140);
    EXPECT_EQ(second->rect.top, 144);

    EXPECT_TRUE(Click(150, 110)) << "inside the menu, on no item";
    EXPECT_EQ(GUI_RCMenuBase::Live(), menu);
    // This point is outside the menu and on the button of the window behind. One click has to do
    // both things: close the menu and press that button.
    EXPECT_TRUE(Click(450, 410));
    EXPECT_EQ(GUI_RCMenuBase::Live(), nullptr);
    EXPECT_EQ(behindClicks, 1) << "the click reached the window underneath";

    GetWindowManager()
        .Open<TestMenu>()
        ->AddItem(std::make_unique<GUI_SubtleTextButton>(CloseMenuItem, "I", 0))
        ->muted = true;
    // 125 falls within the first item, 120 to 140. The single log entry afterwards also shows that
    // the earlier click outside ran no item.
    EXPECT_TRUE(Click(150, 125));
    EXPECT_EQ(GUI_RCMenuBase::Live(), nullptr);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"item"}));

    GetWindowManager().Open<TestMenu>();
    EXPECT_TRUE(GetWindowManager().CloseTopDialog()) << "Escape closes menus";
    EXPECT_EQ(GUI_RCMenuBase::Live(), nullptr);
}

TEST_F(DialogsTest, InterlaceFlashesThenSweeps)
{
    struct Case
    {
        double ms;
        float level;
    };
    // The level climbs from 0.5 to its peak at 150 ms, is back at 0.5 by 300 ms and is still there
    // much later.
    for (const Case c : {Case{0, 0.5f}, Case{150, 1.0f}, Case{300, 0.5f}, Case{5000, 0.5f}})
        EXPECT_NEAR(GUI_Interlace::FadeLevel(c.ms), c.level, 1e-5) << c.ms;
    // At full level the bright strip gets 248 and its neighbour on either side 238. Strips farther
    // away get 228, so at level 0.5 a distant one gets 114.
    EXPECT_EQ(GUI_Interlace::StripAlpha(4, 4, 1.0f), 248);
    EXPECT_EQ(GUI_Interlace::StripAlpha(3, 4, 1.0f), 238);
    EXPECT_EQ(GUI_Interlace::StripAlpha(5, 4, 1.0f), 238);
    EXPECT_EQ(GUI_Interlace::StripAlpha(9, 4, 0.5f), 114);

    FakeClock clock;
    GUI_Interlace interlace;
    interlace.Draw(0, 0, 200, 30); // 8 strips
    EXPECT_TRUE(interlace.started);
    clock.Advance(30);
    interlace.Draw(0, 0, 200, 30);
    EXPECT_NEAR(interlace.sweepTimer.accumulatedTime, 30.0, 1e-6);
    // The bright line passes the last strip by more than 3 after (8 + 4 + 3) x 50 ms.
    for (int i = 0; i < 30; ++i)
    {
        clock.Advance(30);
        interlace.Draw(0, 0, 200, 30);
    }
    EXPECT_LT(interlace.sweepTimer.accumulatedTime, 15 * 50.0) << "the sweep restarted";

    // Nothing at all over a rectangle 6 pixels high.
    ResetDrawCalls();
    // Six pixels is the edge case: no strip fits and no draw call is made. One more pixel gives
    // the first strip, and so one call.
    DrawInterlace(0, 0, 200, 6);
    EXPECT_EQ(DrawCalls(), 0u);
    DrawInterlace(0, 0, 200, 7);
    EXPECT_EQ(DrawCalls(), 1u);
}

namespace
{
// Uses EXPECT because the ASSERT macros of GoogleTest return without a value, which does not
// compile in a function that returns one. The null target makes it read the picture just rendered.
std::vector<uint8_t> Grab(const GUIRect& area)
{
    std::vector<uint8_t> rgba;
    const platform::GfxResult read = GetD3DEngine().Device()->ReadPixels(
        nullptr, {area.left, area.top, area.right, area.bottom}, rgba);
    EXPECT_EQ(read, platform::GfxResult::Ok);
    return rgba;
}
} // namespace

// The question and notice boxes draw through one routine that takes the panel's corner size
// and whether the buttons go again over the panel; each box must still look as it did when
// it drew itself: its frame, its panel, scan lines, buttons and text, composed here by hand.
TEST_F(DialogsTest, TextBoxesKeepTheirOwnPanelCornerAndButtons)
{
    struct Case
    {
        const char* name;
        // Each opener returns its own dialog type, so the lambdas name the base pointer as their
        // return type. Without that they would not convert to this function pointer.
        GUI_TextDialog* (*open)();
        float corner;
        bool buttonsAgain;
    };
    const Case cases[] = {
        {"notice", []() -> GUI_TextDialog* { return ShowMessage(kFourLines, "T"); }, 16.0f, false},
        {"question",
         []() -> GUI_TextDialog* { return ShowConfirmDialog("T", kFourLines, Answered, false); },
         32.0f, true},
    };
    FakeClock clock;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GUI_TextDialog* box = c.open();
        ASSERT_NE(box, nullptr);
        Render(0xFF203048);
        const std::vector<uint8_t> drawn = Grab(box->rect);

        // The same colour as in Render, so that see-through parts of the box blend with the same
        // backdrop in both pictures.
        GetD3DEngine().Device()->Clear(0xFF203048);
        // The qualified name bypasses the box's own Draw, which is the routine under test, and
        // paints only what the plain dialog paints.
        box->GUI_Dialog::Draw();
        const GUIRect client = box->clientRect;
        DrawBox(GUI_BattleTextures::kDialogClient, c.corner, 1.0f, true, client.left, client.top,
                client.right, client.bottom);
        GUI_Interlace lines; // the clock stands still, so it is where the box's one is
        lines.Draw(client.left, client.top, client.right, client.bottom);
        if (c.buttonsAgain)
            box->DrawButtons();
        LibTextRenderer& renderer = GetTextRenderer();
        renderer.SetFont("zekton16.dds", 16.0f);
        // The text starts 10 pixels inside the panel and wraps 20 short of its width, which leaves
        // the same margin on both sides.
        renderer.DrawWrappedText(box->text, static_cast<float>(client.left + 10),
                                 static_cast<float>(client.top + 10),
                                 static_cast<float>(client.right - client.left - 20), 0xFFFFFFFFu);
        // Glyphs are queued until they are flushed. Without this the pixels read next would lack
        // the text.
        renderer.Flush();
        // Compares byte for byte with no tolerance, so a wrong corner size or a different order of
        // layers shows up.
        EXPECT_TRUE(Grab(box->rect) == drawn) << "the box differs from its parts";
        // Removes the box before the next case, so that only one box is on the screen at a time.
        GetWindowManager().DeleteWindow(box);
    }
}

// The still scan lines all take one alpha; the animated ones take each strip's own, so the
// bright line and its neighbours stand out.
TEST_F(DialogsTest, InterlaceStripsTakeTheAlphaOfTheirNumber)
{
    FakeClock clock;
    // Strips are 3 pixels apart and the first is sampled 3 below the top: strip 0 at row 103,
    // strip 4 at row 115. The mask removes the alpha from the comparison.
    const auto stripRow = [this](int strip) { return Pixel(200, 103 + 3 * strip) & 0xFFFFFF; };
    Render(0xFF000000);
    DrawInterlace(100, 100, 300, 160);
    const uint32_t still = stripRow(0);
    EXPECT_NE(still, 0u);
    for (int strip = 1; strip < 5; ++strip)
        EXPECT_EQ(stripRow(strip), still) << strip;

    // 150 ms in: the flash is at full strength and the bright line is on strip 0.
    GUI_Interlace animated;
    // This first draw only sets the animation going. The Render after the time step clears it
    // away, so the lines measured are those of the second draw.
    animated.Draw(100, 100, 300, 160);
    clock.Advance(150);
    Render(0xFF000000);
    animated.Draw(100, 100, 300, 160);
    ASSERT_EQ(GUI_Interlace::StripAlpha(0, 0, 1.0f), 248);
    const auto green = [&](int strip) { return (stripRow(strip) >> 8) & 0xFF; };
    // Strips 0 to 3 have the alphas 248, 238, 228 and 228: two steps down, then level.
    EXPECT_GT(green(0), green(1));
    EXPECT_GT(green(1), green(2));
    EXPECT_EQ(green(2), green(3));
    EXPECT_GT(green(2), (still >> 8) & 0xFF) << "228 against the still lines' 128";
}

TEST_F(DialogsTest, LimitBarFillsAndBlinksOverTheLimit)
{
    FakeClock clock;
    GUI_LimitBar bar;
    bar.SetRect(100, 100, 305, 120);
    Render(0xFF000000);
    // Half of a bar from 100 to 305 ends near 202, so the probe at 150 is in the fill and the one
    // at 280 is beyond it.
    bar.DrawFill(0.5f);
    const uint32_t filled = Pixel(150, 110);
    const uint32_t empty = Pixel(280, 110);
    EXPECT_GT((filled >> 8) & 0xFF, (empty >> 8) & 0xFF) << "the fill is lit";

    EXPECT_TRUE(bar.blinkOn);
    std::vector<bool> states;
    // One step of 130 ms is too short for a flip and two steps, 260 ms, are enough. The state
    // therefore changes on the second, fourth and sixth frame.
    for (int i = 0; i < 6; ++i)
    {
        clock.Advance(130);
        bar.DrawFill(1.3f);
        states.push_back(bar.blinkOn);
    }
    EXPECT_EQ(states, (std::vector<bool>{true, false, false, true, true, false}));
}

TEST_F(DialogsTest, TypewriterRevealsOneCharacterEvery20Ms)
{
    FakeClock clock;
    GUI_TextBatch batch;
    batch.restart = true;
    GetTextRenderer().SetFont("zekton16.dds", 16);
    // Draw empties the batch, so the text is added again for each frame. The reveal count survives
    // between frames and is what the lambda returns.
    auto draw = [&](const char* text)
    {
        batch.AddText(text, 10, 10, 0, 0, false);
        batch.Draw();
        EXPECT_TRUE(batch.entries.empty());
        EXPECT_EQ(GetTextRenderer().PendingGlyphs(), 0) << "flushed";
        return batch.revealCount;
    };
    EXPECT_EQ(draw("HELLO"), 0) << "nothing in the first frame";
    clock.Advance(45);
    // 45 ms at 20 ms a character gives 2 whole characters, and 65 ms in total gives 3.
    EXPECT_EQ(draw("HELLO"), 2);
    clock.Advance(20);
    EXPECT_EQ(draw("HELLO"), 3);
    batch.restart = true;
    EXPECT_EQ(draw("AGAIN"), 0);
}

TEST_F(DialogsTest, ProgressBarAndShinyOpening)
{
    GUI_SimpleProgressBar bar;
    bar.SetRect(100, 100, 300, 120);
    bar.fraction = 1.7f;
    Render(0xFFFFFFFF);
    bar.Draw();
    // Draw writes the limited value back into the field, so 1.7 reads as 1.0 afterwards.
    EXPECT_FLOAT_EQ(bar.fraction, 1.0f);
    bar.fraction = 0.25f;
    bar.Draw();
    // A quarter of the 200 pixel width is 50, so the fill ends at 150. The draw before filled the
    // whole bar, so the dark pixel at 250 also shows that the old fill was painted over.
    EXPECT_EQ(bar.fillRect.right, 150);
    EXPECT_EQ(Pixel(120, 110), 0xFF2020F0u);
    const uint32_t rest = Pixel(250, 110);
    EXPECT_LT(rest & 0xFF, 0x60u) << "the dark box";
    EXPECT_EQ(Pixel(100, 100), 0xFFC8C8C8u);

    FakeClock clock;
    auto* shiny = GetWindowManager().Open<GUI_ShinyDialog>(false);
    shiny->SetRect(200, 200, 600, 500);
    EXPECT_TRUE(shiny->DrawOpeningStep());
    clock.Advance(100);
    EXPECT_TRUE(shiny->DrawOpeningStep());
    // At 100 ms the sprite has half of the dialog's 300 pixel height. At 220 ms the opening is
    // over, and the false result tells the caller to draw the dialog itself.
    EXPECT_EQ(shiny->openingSprite.height, 150.0f);
    clock.Advance(120);
    EXPECT_FALSE(shiny->DrawOpeningStep());
}

TEST(FormatShortTextTest, FormatsAndCuts)
{
    EXPECT_EQ(FormatShortText("%d CR", 1500), "1500 CR");
    // The result holds at most 31 characters: of 40 given, the last 9 are cut off.
    EXPECT_EQ(FormatShortText("%s", std::string(40, 'x').c_str()), std::string(31, 'x'));
    EXPECT_EQ(FormatShortText("%s", ""), "");
}

namespace
{
// Keeps the addresses of elements that are going away. They serve for comparison only and must not
// be followed later.
struct RecordGone final : GUI_TutorialHooks
{
    std::vector<GUI_BaseElement*> gone;
    void ElementGone(GUI_BaseElement* element) override { gone.push_back(element); }
};

// Positions are stored by window name, and a later one replaces an earlier one. On a miss Find
// returns false and leaves x and y as they were.
struct MapMemory final : GUI_WindowBase::PositionMemory
{
    std::map<std::string, std::pair<float, float>> positions;
    void Remember(const std::string& name, float x, float y) override { positions[name] = {x, y}; }
    bool Find(const std::string& name, float& x, float& y) override
    {
        auto it = positions.find(name);
        if (it == positions.end())
            return false;
        x = it->second.first;
        y = it->second.second;
        return true;
    }
};
} // namespace

TEST_F(DialogsTest, TitlesAreCutToTheBarAndEmptyOnesDrawNoBar)
{
    auto* dialog = GetWindowManager().Open<GUI_Dialog>(false);
    dialog->SetRect(100, 100, 300, 300);
    dialog->SetTitleText("A title much wider than this small dialog could ever show");
    EXPECT_EQ(dialog->titleBar.middleWidth, 160.0f);
    const std::string& shown = dialog->titleBar.shownTitle;
    // Has to stop the test on failure: with fewer than three characters, size() - 3 would wrap
    // around and substr would throw.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    // The shown title has to be measured in the font of the title bar, not in whichever font was
    // set last.
    GetTextRenderer().SetFont("cwfont20.dds", 20);
    EXPECT_LE(GetTextRenderer().GetTextWidth(shown), 160);

    auto* untitled = GetWindowManager().Open<GUI_Dialog>(false);
    untitled->SetRect(400, 100, 600, 300);
    untitled->Draw();
    EXPECT_EQ(untitled->titleBar.rect.bottom, 300) << "whole rectangle: dragged by any point";
}

TEST_F(DialogsTest, HooksForTheTutorialAndRememberedPositions)
{
    RecordGone tutorial;
    auto* dialog = GetWindowManager().Open<GUI_Dialog>(true);
    // Taken before the dialog is deleted, because the button goes with it and only its address is
    // needed afterwards.
    GUI_BaseElement* closeButton = dialog->closeButton;
    {
        // The inner block removes the hook right after the deletion, so the windows made further
        // down are not recorded.
        ScopedHook<GUI_TutorialHooks> installed(TutorialHooks(), tutorial);
        GetWindowManager().DeleteWindow(dialog);
    }
    // The dialog, its close button (and its embedded title bar) told the tutorial.
    auto told = [&](GUI_BaseElement* element) {
        return std::find(tutorial.gone.begin(), tutorial.gone.end(), element) !=
               tutorial.gone.end();
    };
    EXPECT_TRUE(told(dialog));
    EXPECT_TRUE(told(closeButton));

    MapMemory memory;
    ScopedHook<GUI_WindowBase::PositionMemory> installed(GUI_WindowBase::WindowPositionMemory(),
                                                         memory);
    {
        GUI_WindowBase window;
        window.SetName("CAMP_FLEET");
        window.SetRect(0, 0, 50, 50);
        window.RestorePosition();
        EXPECT_EQ(window.rect.left, 0) << "nothing remembered yet";
        window.SetPosition(120, 80);
        window.SavePosition();
    }
    GUI_WindowBase reopened;
    reopened.SetName("CAMP_FLEET");
    reopened.SetSize(50, 50);
    // The new window shares nothing with the first but its name. With a size of 50 by 50 the saved
    // position 120, 80 puts its bottom edge at 130.
    reopened.RestorePosition();
    EXPECT_EQ(reopened.rect.left, 120);
    EXPECT_EQ(reopened.rect.bottom, 130);
}

TEST_F(DialogsTest, WithoutTheScreensThatAnswerTheNullHooksDoNothing)
{
    // A hook left installed would make the rest of this test meaningless, so these checks stop it
    // at once.
    ASSERT_FALSE(TutorialHooks().IsInstalled());
    ASSERT_FALSE(GUI_WindowBase::WindowPositionMemory().IsInstalled());
    ASSERT_FALSE(GUI_ConfirmDialog::Battle().IsInstalled());

    // No tutorial: a dialog and its buttons go without anyone to tell.
    GetWindowManager().DeleteWindow(GetWindowManager().Open<GUI_Dialog>(true));
    EXPECT_TRUE(GetWindowManager().Windows().empty());

    // No position memory: nothing is remembered, so a window stays where it was made.
    {
        GUI_WindowBase window;
        window.SetName("CAMP_FLEET");
        window.SetRect(120, 80, 170, 130);
        window.SavePosition();
    }
    GUI_WindowBase reopened;
    reopened.SetName("CAMP_FLEET");
    reopened.SetRect(0, 0, 50, 50);
    reopened.RestorePosition();
    EXPECT_EQ(reopened.rect.left, 0);
    float x = -1.0f;
    float y = -1.0f;
    EXPECT_FALSE(GUI_WindowBase::WindowPositionMemory()->Find("CAMP_FLEET", x, y));
    EXPECT_EQ(x, -1.0f);

    // No battle screen: No to a battle question resumes nothing, and the question closes.
    GUI_ConfirmDialog* dialog = ShowConfirmDialog("T", "Q", Answered, false);
    GUI_ConfirmDialog::BattleQuestion() = true;
    dialog->noButton->muted = true;
    EXPECT_TRUE(Click(dialog->noButton->rect.left + 5, dialog->noButton->rect.top + 5));
    EXPECT_FALSE(GUI_ConfirmDialog::BattleQuestion());
    EXPECT_EQ(GUI_ConfirmDialog::Live(), nullptr);
    EXPECT_TRUE(CallLog().empty());
}

namespace
{
// A full-screen window under the dialogs that leaves out what they cover, as the star map does,
// and notes what it was told to leave out.
class BackdropWindow : public GUI_WindowBase
{
public:
    BackdropWindow()
    {
        SetRect(0.0f, 0.0f, static_cast<float>(guitest::kScreenWidth),
                static_cast<float>(guitest::kScreenHeight));
    }
    void Draw() override
    {
        // This call sets up the covered areas, so it has to come before they are copied. The copy
        // is taken here because they are gone once the pass ends.
        LeaveOutCoveredPixels();
        left = GetD3DEngine().Device()->Occluders().Rects();
        GetD3DEngine().DrawFilledRect(0x80C04020, GRect{0, 0, width, height});
    }
    std::vector<platform::PixelRect> left;
};

// A dialog that opens as the campaign's windows do.
class OpeningDialog : public GUI_ShinyDialog
{
public:
    explicit OpeningDialog(bool withCloseButton = false) : GUI_ShinyDialog(withCloseButton) {}
    void Draw() override
    {
        // While the opening animation runs, the dialog's background is not painted, so the dialog
        // covers nothing yet.
        if (DrawOpeningStep())
            return;
        GUI_Dialog::Draw();
    }
};

// Flattens each rectangle into its top left and bottom right corner, so that lists can be compared
// as plain pairs.
std::vector<std::pair<int, int>> Corners(const std::vector<platform::PixelRect>& rects)
{
    std::vector<std::pair<int, int>> corners;
    for (const platform::PixelRect& rect : rects)
    {
        corners.emplace_back(rect.left, rect.top);
        corners.emplace_back(rect.right, rect.bottom);
    }
    return corners;
}
} // namespace

// A window under an open dialog leaves the dialog's area out from the frame after the dialog
// first painted its opaque background there, and the picture does not change for it.
TEST_F(DialogsTest, WindowsUnderAnOpaqueDialogLeaveItsAreaOut)
{
    FakeClock clock;
    // Opened first, so it is drawn before the dialog and lies under it.
    auto* backdrop = GetWindowManager().Open<BackdropWindow>();
    auto* dialog = GetWindowManager().Open<OpeningDialog>();
    dialog->SetRect(200, 200, 600, 500);
    const std::vector<std::pair<int, int>> dialogCorners = {{200, 200}, {600, 500}};
    Render();
    EXPECT_TRUE(backdrop->left.empty()) << "opening";
    clock.Advance(300);
    // The opening is over by now, but the backdrop has already been drawn when the dialog paints
    // its background in this frame. The area can therefore be left out only in the next one.
    Render();
    EXPECT_TRUE(backdrop->left.empty()) << "the first frame that paints it";
    EXPECT_EQ(dialog->OpaqueArea().has_value(), true);
    Render();
    EXPECT_EQ(Corners(backdrop->left), dialogCorners);

    // The picture with the area left out is the one drawn whole, to the level.
    platform::GfxDevice& device = *GetD3DEngine().Device();
    std::vector<uint8_t> cut;
    std::vector<uint8_t> whole;
    ASSERT_EQ(
        device.ReadPixels(nullptr, {0, 0, guitest::kScreenWidth, guitest::kScreenHeight}, cut),
        platform::GfxResult::Ok);
    // With the shortcuts off the backdrop is drawn whole, also under the dialog. They are switched
    // on again at once because the following checks depend on them.
    device.SetLayerShortcuts(false);
    Render();
    device.SetLayerShortcuts(true);
    ASSERT_EQ(
        device.ReadPixels(nullptr, {0, 0, guitest::kScreenWidth, guitest::kScreenHeight}, whole),
        platform::GfxResult::Ok);
    ASSERT_EQ(cut.size(), whole.size());
    EXPECT_LE(testsupport::WorstDifference(cut, whole), 1);

    // Moved, the dialog covers its new place from the frame after it painted there.
    dialog->SetPosition(100.0f, 150.0f);
    Render();
    EXPECT_TRUE(backdrop->left.empty()) << "moved";
    Render();
    EXPECT_EQ(Corners(backdrop->left), (std::vector<std::pair<int, int>>{{100, 150}, {500, 450}}));
    // Opening again, hidden, or framed by a picture of its own, it covers nothing.
    dialog->openingTimer.Start();
    Render();
    EXPECT_TRUE(backdrop->left.empty()) << "reopening";
    clock.Advance(300);
    // The first of these frames paints the background and the second can leave it out.
    Render();
    Render();
    EXPECT_FALSE(backdrop->left.empty());
    dialog->visible = false;
    Render();
    EXPECT_TRUE(backdrop->left.empty()) << "hidden";
    dialog->visible = true;
    Render();
    Render();
    EXPECT_FALSE(backdrop->left.empty());
    dialog->boxTexture = "dialog_client.dds";
    // Two frames are drawn so that the usual delay of one frame cannot be the reason why nothing
    // is left out.
    Render();
    Render();
    EXPECT_TRUE(backdrop->left.empty()) << "a box texture";
    // Nothing is left out after the pass.
    EXPECT_TRUE(device.Occluders().Empty());
}

namespace
{
// A dialog with a client panel as the campaign's managers have: drawn by the dialog itself.
class PanelDialog : public OpeningDialog
{
public:
    // The scan lines are a member of the same object and already exist when the constructor body
    // runs, so the dialog can be given their address here.
    PanelDialog() : OpeningDialog(true) { clientPanel = &interlace; }
    GUI_Interlace interlace;
};
} // namespace

// The client panel's middle goes in one pass (the background darkened by both flat middles,
// the scan lines added): a level at most from the layers drawn one over another, and the
// middle covered once instead of four times. Too small a panel has no middle to merge.
TEST_F(DialogsTest, TheClientPanelsMiddleIsDrawnInOnePass)
{
    FakeClock clock;
    auto* dialog = GetWindowManager().Open<PanelDialog>();
    dialog->SetRect(100, 80, 500, 600);
    // The client rectangle is read below before any frame is drawn, so it has to be brought up to
    // date by hand.
    dialog->UpdateClientRect();
    clock.Advance(300);
    platform::GfxDevice& device = *GetD3DEngine().Device();
    // Renders one frame with the shortcuts on or off and returns its pixels. Counting is limited
    // to that frame: the figures are reset before it, and the shortcuts are on again afterwards.
    const auto picture = [&](bool shortcuts, uint64_t& covered)
    {
        device.SetLayerShortcuts(shortcuts);
        device.ResetStats();
        device.SetFillCounting(true);
        Render(0xFF405060);
        device.SetFillCounting(false);
        device.SetLayerShortcuts(true);
        covered = device.Stats().pixelsCovered;
        std::vector<uint8_t> rgba;
        EXPECT_EQ(
            device.ReadPixels(nullptr, {0, 0, guitest::kScreenWidth, guitest::kScreenHeight}, rgba),
            platform::GfxResult::Ok);
        return rgba;
    };
    // The middle is the client area less the 32 pixel corners on each side.
    const GUIRect middle{dialog->clientRect.left + 32, dialog->clientRect.top + 32,
                         dialog->clientRect.right - 32, dialog->clientRect.bottom - 32};
    ASSERT_EQ(dialog->background.PanelMiddle(*dialog, dialog->clientRect), middle);
    // The clock stands still: both pictures have the same scan lines.
    uint64_t layeredCovered = 0;
    uint64_t mergedCovered = 0;
    const std::vector<uint8_t> layered = picture(false, layeredCovered);
    const std::vector<uint8_t> merged = picture(true, mergedCovered);
    EXPECT_LE(testsupport::WorstDifference(layered, merged), 1);
    const uint64_t middleArea =
        uint64_t(middle.right - middle.left) * uint64_t(middle.bottom - middle.top);
    // One pass instead of four should save three times the middle's area. The test asks for two
    // and a half, multiplying before it divides so that the half is not lost.
    EXPECT_LE(mergedCovered + middleArea * 5 / 2, layeredCovered);

    // A dialog 120 pixels high has, after its borders, no room for two rows of 32 pixel corners
    // with a middle between them.
    dialog->SetRect(100, 80, 500, 200);
    dialog->UpdateClientRect();
    EXPECT_FALSE(dialog->background.PanelMiddle(*dialog, dialog->clientRect).has_value());
    device.SetLayerShortcuts(false);
    EXPECT_FALSE(dialog->background.PanelMiddle(*dialog, dialog->clientRect).has_value());
    device.SetLayerShortcuts(true);
}
