/*
 * Drives the options screen, its volume sliders and its resolution picker with simulated mouse
 * input, then reads back widget state, config.txt and the calls the screen makes outward. The
 * slider cases build a slider on its own. The picker cases build a whole GUI_Options whose
 * savePrefs, restart and refreshPicker are replaced by lambdas, so a case chooses the display
 * modes on offer and sees what would be saved. A case sets its modes first, calls Activate to fill
 * the picker, and only then clicks. Mouse state set by MoveMouse and PressLeft takes effect when a
 * click, Draw or Render call follows.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "GuiTestSupport.h"
#include "app/SIM_Options.h"
#include "engine/D3DEngine.h"
#include "engine/GIniSection.h"
#include "frontend/GUI_Options.h"
#include "frontend/GUI_OptionsSlider.h"
#include "frontend/GUI_ResolutionPicker.h"
#include "frontend/GUI_ResolutionStrip.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CheckButton.h"
#include "gui/GUI_ScrollingWindow.h"

using guitest::GuiFixture;
using Volume = GUI_Options::Volume;

namespace
{
// The slider takes a plain function as its callback, so the count lives at file scope and outlasts
// a case; a case that reads it sets it to 0 first.
int changes = 0;
void CountChange(intptr_t)
{
    ++changes;
}

// Gives each size the same last two values, so the modes differ in width and height alone.
std::vector<DisplayMode> Modes(std::initializer_list<std::pair<int, int>> sizes)
{
    std::vector<DisplayMode> modes;
    for (auto [width, height] : sizes)
        modes.push_back({width, height, 60, 22});
    return modes;
}

// Both sides grow with the index (1024 x 768, 1040 x 769, 1056 x 770), so no size repeats and none
// is under 768 high. The picker's filter therefore drops nothing, and count is also the number of
// lines it has to show.
std::vector<DisplayMode> ManyModes(int count)
{
    std::vector<DisplayMode> modes;
    for (int index = 0; index < count; ++index)
        modes.push_back({1024 + 16 * index, 768 + index, 60, 22});
    return modes;
}

// Returns -1 when the name is not in the file, which cannot be mistaken for the 0 and 1 the cases
// expect.
float ConfigValue(const std::string& path, const std::string& name)
{
    // config.txt is plain "NAME = value" lines.
    std::string text = testsupport::ReadFile(path);
    const std::string start = name + " = ";
    // The newline in front keeps a longer name that merely ends in this one from matching. The
    // file's first line has no newline before it, so the branch below tests for the name at
    // position 0.
    size_t at = text.find("\n" + start);
    if (at == std::string::npos)
        return text.rfind(start, 0) == 0 ? std::stof(text.substr(start.size())) : -1.0f;
    // The match begins at the newline, hence the extra 1: for CONTRAILS the number is read from at
    // + 1 + 12.
    return std::stof(text.substr(at + 1 + start.size()));
}
} // namespace

class OptionsSliderTest : public GuiFixture
{
};

TEST_F(OptionsSliderTest, DraggingBeyondEitherEndGivesExactlyZeroOrOne)
{
    GUI_OptionsSlider slider(0.5f, "OPTIONS_MUSIC", CountChange);
    slider.SetRect(100, 100, 400, 140);
    changes = 0;
    // Track: x 110..390, knob centred on (250, 130).
    MoveMouse(252, 131);
    PressLeft();
    ASSERT_TRUE(slider.OnClick(252, 131));
    struct Case
    {
        int mouseX;
        float value;
    };
    // The track is 280 px long, so x = 180 gives 70 / 280 = 0.25, while 20, 1000 and -5 lie beyond
    // its ends and are held to 0 or 1. Each step's value differs from the one before, starting
    // from 0.5, so four steps make four reported changes.
    for (Case step : {Case{20, 0.0f}, Case{1000, 1.0f}, Case{110 + 70, 0.25f}, Case{-5, 0.0f}})
    {
        MoveMouse(step.mouseX, 131);
        slider.Draw();
        EXPECT_FLOAT_EQ(slider.value, step.value) << "mouse at " << step.mouseX;
    }
    EXPECT_EQ(changes, 4);
    // Still at the same place: no change reported.
    slider.Draw();
    EXPECT_EQ(changes, 4);
    ReleaseLeft();
    MoveMouse(390, 131);
    slider.Draw(); // the frame the button is seen up still follows the mouse, then lets go
    EXPECT_FLOAT_EQ(slider.value, 1.0f);
    EXPECT_FALSE(slider.IsDragging());
    // A slider still following the mouse would show 90 / 280, about 0.32, here.
    MoveMouse(200, 131);
    slider.Draw();
    EXPECT_FLOAT_EQ(slider.value, 1.0f);
}

TEST_F(OptionsSliderTest, OnlyAClickOnTheKnobStartsADrag)
{
    // A value of 0 puts the knob at the track's left end, around (110, 130). The first click
    // misses it sideways, the second is 30 px too high, and the third lands on it.
    GUI_OptionsSlider slider(0.0f, "", CountChange);
    slider.SetRect(100, 100, 400, 140);
    EXPECT_TRUE(slider.caption.empty());
    EXPECT_FALSE(slider.OnClick(250, 130)) << "the track away from the knob";
    EXPECT_FALSE(slider.OnClick(110, 100)) << "above the knob";
    EXPECT_TRUE(slider.OnClick(112, 128));
    EXPECT_FALSE(slider.OnClick(112, 128)) << "already dragging";
}

class ResolutionPickerTest : public GuiFixture
{
protected:
    // The base fixture goes first, because options() needs the user root. The lambdas capture this
    // and read adapterModes only when called, so a case can swap the modes and activate the screen
    // again.
    void SetUp() override
    {
        GuiFixture::SetUp();
        screen = std::make_unique<GUI_Options>(options());
        screen->savePrefs = [this](int w, int h, bool windowed) {
            prefs.push_back({w, h, windowed});
        };
        screen->restart = [this] { ++restarts; };
        screen->refreshPicker = [this](GUI_ResolutionPicker& picker)
        { picker.Refresh(adapterModes, 768); };
    }
    // The screen works on the option store, so it goes before the store, and both go before the
    // base fixture cleans up.
    void TearDown() override
    {
        screen.reset();
        optionStore.reset();
        GuiFixture::TearDown();
    }
    // Made on first use and then kept, so a case and the screen look at the same store.
    SIM_Options& options()
    {
        if (!optionStore)
            optionStore = std::make_unique<SIM_Options>(UserRoot());
        return *optionStore;
    }
    struct Prefs
    {
        int width, height;
        bool windowed;
    };
    std::unique_ptr<SIM_Options> optionStore;
    std::unique_ptr<GUI_Options> screen;
    std::vector<DisplayMode> adapterModes = Modes({{1024, 768}, {1280, 1024}});
    std::vector<Prefs> prefs;
    int restarts = 0;
};

TEST_F(ResolutionPickerTest, DuplicateAndShortModesAreLeftOut)
{
    // Only width and height decide what counts as a duplicate: the second and last entries repeat
    // 1024 x 768 with another refresh rate or last value and are dropped. 800 x 600 is under the
    // minimum height of 768.
    std::vector<DisplayMode> modes = {{1024, 768, 60, 22},
                                      {1024, 768, 75, 22},
                                      {800, 600, 60, 22},
                                      {1920, 1080, 60, 22},
                                      {1024, 768, 60, 21}};
    auto usable = GUI_ResolutionPicker::UsableModes(modes, 768);
    ASSERT_EQ(usable.size(), 2u);
    EXPECT_EQ(usable[0].width, 1024);
    EXPECT_EQ(usable[0].refreshRate, 60) << "the first of a size stays";
    EXPECT_EQ(usable[1].width, 1920);
}

TEST_F(ResolutionPickerTest, SixteenModesFitAndTheSeventeenthScrolls)
{
    struct Case
    {
        int modes;
        int maxFirstLine;
        size_t strips;
    };
    // At most 16 strips exist at once, and the scroll range is what remains: 17 - 16 = 1 and 30 -
    // 16 = 14.
    for (Case c : {Case{3, 0, 3}, Case{16, 0, 16}, Case{17, 1, 16}, Case{30, 14, 16}})
    {
        adapterModes = ManyModes(c.modes);
        screen->Activate();
        GUI_ResolutionPicker& picker = screen->Picker();
        EXPECT_EQ(picker.Scroller().maxFirstLine, c.maxFirstLine) << c.modes << " modes";
        ASSERT_EQ(picker.Strips().size(), c.strips) << c.modes << " modes";
        EXPECT_EQ(picker.Strips()[0]->stripWidth, 1024);
        EXPECT_EQ(picker.Strips()[0]->label, "1024 x 768");
    }
    GUI_ResolutionPicker& picker = screen->Picker();
    // The last case left 30 modes, so there is room to scroll. The strips are fetched again after
    // Draw, since it rebuilds them.
    picker.Scroller().ScrollDown();
    picker.Draw();
    ASSERT_FALSE(picker.Strips().empty());
    EXPECT_EQ(picker.Strips()[0]->stripWidth, 1024 + 16) << "rebuilt from the second mode";
    EXPECT_EQ(picker.Strips()[0]->rect.top, picker.rect.top + 6);
}

TEST_F(ResolutionPickerTest, ChoosingASizeWritesPrefsAndShowsApplyOnlyWhenItChanges)
{
    screen->Activate();
    ASSERT_EQ(screen->chosenWidth, 1024);
    GUI_ResolutionPicker& picker = screen->Picker();
    ASSERT_EQ(picker.Strips().size(), 2u);
    GUI_ResolutionStrip& same = *picker.Strips()[0];
    EXPECT_TRUE(same.OnClick(same.rect.left + 5, same.rect.top + 5));
    ASSERT_EQ(prefs.size(), 1u);
    EXPECT_FALSE(screen->ApplyButton().visible) << "the size already chosen";
    GUI_ResolutionStrip& other = *picker.Strips()[1];
    EXPECT_FALSE(other.OnClick(other.rect.left - 50, other.rect.top + 5));
    EXPECT_TRUE(other.OnClick(other.rect.left + 5, other.rect.top + 5));
    // The second record comes from the hit alone; the click 50 px left of the strip saved nothing.
    ASSERT_EQ(prefs.size(), 2u);
    EXPECT_EQ(prefs.back().width, 1280);
    EXPECT_EQ(prefs.back().height, 1024);
    EXPECT_TRUE(screen->ApplyButton().visible);
    EXPECT_TRUE(screen->ApplyButton().enabled);
}

TEST_F(ResolutionPickerTest, FullScreenTwiceKeepsTheChoiceButShowsApply)
{
    screen->Activate();
    const bool windowed = screen->windowedChoice;
    screen->ToggleFullScreen();
    // The box stands for full screen, the opposite of windowedChoice, so after one toggle its tick
    // equals the windowed value at the start.
    EXPECT_EQ(screen->FullScreenBox().ticked, windowed);
    screen->ToggleFullScreen();
    EXPECT_EQ(screen->windowedChoice, windowed);
    EXPECT_EQ(screen->FullScreenBox().ticked, !windowed);
    ASSERT_EQ(prefs.size(), 2u);
    EXPECT_EQ(prefs.back().windowed, windowed);
    EXPECT_TRUE(screen->ApplyButton().visible);
    // Leaving and coming back keeps the apply button.
    screen->Deactivate();
    screen->Activate();
    EXPECT_TRUE(screen->ApplyButton().visible);
    MoveMouse(screen->ApplyButton().rect.left + 20, screen->ApplyButton().rect.top + 8);
    PressLeft();
    screen->LeftClick();
    ReleaseLeft();
    EXPECT_EQ(restarts, 1);
}

TEST_F(ResolutionPickerTest, ACheckBoxWritesConfigAtOnceAndASliderOnlyWhenLeaving)
{
    const std::string config = options().FilePath();
    screen->Activate();
    GUI_CheckButton& contrails = screen->FlagBox(0);
    // Everything below is checked relative to this, so the case holds whichever way the flag
    // starts.
    const bool was = contrails.ticked;
    ASSERT_EQ(ConfigValue(config, "CONTRAILS"), was ? 1.0f : 0.0f);
    // Click on the box itself, left in the check button's frame.
    MoveMouse(contrails.rect.left + 37, contrails.rect.top + 21);
    PressLeft();
    screen->LeftClick();
    ReleaseLeft();
    EXPECT_EQ(contrails.ticked, !was);
    EXPECT_EQ(ConfigValue(config, "CONTRAILS"), was ? 0.0f : 1.0f) << "written at once";

    GUI_OptionsSlider& music = screen->Slider(Volume::Music);
    screen->Render();
    const float before = ConfigValue(config, "OPTIONS_MUSIC");
    const GUIRect track = music.TrackRect();
    // A drag starts only on the knob, so its place is worked out from the value: the track's left
    // end plus that share of its length.
    const int knobX = track.left + static_cast<int>((track.right - track.left) * music.value);
    MoveMouse(knobX, (track.top + track.bottom) / 2);
    PressLeft();
    screen->LeftClick();
    ASSERT_TRUE(music.IsDragging());
    MoveMouse(track.left, (track.top + track.bottom) / 2);
    // This frame drags the knob to the left end, value 0. The next one, after the release, lets go
    // of it.
    screen->Render();
    ReleaseLeft();
    screen->Render();
    EXPECT_FLOAT_EQ(music.value, 0.0f);
    EXPECT_FLOAT_EQ(options().GetVariable("OPTIONS_MUSIC"), 0.0f) << "the store follows";
    EXPECT_EQ(ConfigValue(config, "OPTIONS_MUSIC"), before) << "the file waits";
    screen->Deactivate();
    EXPECT_EQ(ConfigValue(config, "OPTIONS_MUSIC"), 0.0f);
}

TEST_F(ResolutionPickerTest, TheScreenDrawsItsPanel)
{
    // Twenty modes are four more than the picker shows at once, so the picture includes a list
    // that can scroll.
    adapterModes = ManyModes(20);
    screen->Activate();
    MoveMouse(200, 200);
    screen->Update();
    screen->Render();
    // The check boxes' column stands on the dark panel, the backdrop around it.
    EXPECT_NE(Pixel(screen->Panel().left + 200, screen->Panel().top + 200), 0xDEADBEEF);
    if (const char* keep = std::getenv("VELTRANE_KEEP_FRONTEND_SHOTS"))
        GetD3DEngine().SaveScreenshot(std::string(keep) + "/options.bmp");
}
