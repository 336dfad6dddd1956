// The hull editor's section editors as a player uses them: clicks and keys go through the
// editor screen and the window manager to the section shown, on a hull file of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EditorsFixture.h"
#include "editors/GUI_EditorBase.h"
#include "editors/GUI_EngineEditor.h"
#include "editors/GUI_HullEditor.h"
#include "editors/GUI_ModuleEditor.h"

namespace
{
// Three engine glows side by side (edit-area x 127, 381 and 634, y 203, 40 pixels square on
// the 812-pixel area) and one slot at edit (406, 203).
const std::string kClickHull = "[config]\nname = click_hull\nguiname = Click Hull\n"
                               "sprite = fed_frigate.dds\ndamagetexture = fed_frigate_damage.dds\n"
                               "hulktexture = fed_frigate_hulk.dds\nwidth = 203\nheight = 203\n"
                               "classname = frigate\nracename = federation\n\n"
                               "[engineglows]\n"
                               "0 = 40,128,10,10,engineglow.dds,engine_debris,0,1\n"
                               "1 = 120,128,10,10,engineglow.dds,engine_debris,0,1\n"
                               "2 = 200,128,10,10,engineglow.dds,engine_debris,0,1\n\n"
                               "[slots]\n0 = 128,64,STANDARD,\n\n";

// A screen of its own: its buttons' actions go to the game's one editor screen, so this test
// clicks only the section editors and the edit area, never the screen's own buttons.
class SectionEditorClicksTest : public EditorsFixture
{
protected:
    void SetUp() override
    {
        EditorsFixture::SetUp();
        screen_ = std::make_unique<GUI_HullEditor>();
        screen_->Activate();
        screen_->EditHull(&LoadHullText("click_hull.txt", kClickHull));
    }
    void TearDown() override
    {
        screen_->Deactivate();
        screen_.reset();
        EditorsFixture::TearDown();
    }
    // A frame of the screen: its update, then its drawing (which ends a drag let go of).
    void ScreenFrame()
    {
        screen_->Update();
        screen_->Render();
    }
    void LeftClickAt(float x, float y)
    {
        MoveMouse(static_cast<int>(x), static_cast<int>(y));
        PressLeft();
        screen_->LeftClick();
        ScreenFrame();
        ReleaseLeft();
        ScreenFrame();
    }
    void RightClickAt(float x, float y)
    {
        MoveMouse(static_cast<int>(x), static_cast<int>(y));
        screen_->RightClick();
        ScreenFrame();
    }
    // Where a glow stands on the screen.
    static float GlowScreenX(const GUI_EngineGlowData& glow)
    {
        return static_cast<float>(hulledit::EditLeft()) + 2.0f * glow.gx;
    }
    static float GlowScreenY(const GUI_EngineGlowData& glow)
    {
        return static_cast<float>(hulledit::EditTop()) + 2.0f * glow.gy;
    }
    GUI_EngineEditor& Glows()
    {
        return static_cast<GUI_EngineEditor&>(screen_->Editor(GUI_HullEditor::Engines));
    }
    GUI_ModuleEditor& Slots()
    {
        return static_cast<GUI_ModuleEditor&>(screen_->Editor(GUI_HullEditor::Slots));
    }

    std::unique_ptr<GUI_HullEditor> screen_;
};

struct GlowDeleteCase
{
    const char* name;
    int picked;  // the glow clicked
    int deleted; // the glow right-clicked afterwards
    int moved;   // the glow the arrow key then moves, by its place in the file; -1 none
};

class GlowDeleteTest : public SectionEditorClicksTest,
                       public ::testing::WithParamInterface<GlowDeleteCase>
{
};

// Deleting a glow keeps the picked one picked: the arrow key moves the glow the player picked,
// whichever glow went, and none once the picked one itself went.
TEST_P(GlowDeleteTest, TheArrowKeyMovesThePickedGlow)
{
    const GlowDeleteCase& c = GetParam();
    screen_->SelectSection(GUI_HullEditor::Engines);
    ScreenFrame();
    GUI_EngineEditor& editor = Glows();
    ASSERT_EQ(editor.glows.size(), 3u);
    std::vector<const GUI_EngineGlowData*> byFile;
    std::vector<float> xBefore;
    for (const auto& glow : editor.glows)
    {
        byFile.push_back(glow.get());
        xBefore.push_back(glow->gx);
    }
    const GUI_EngineGlowData& picked = *editor.glows[static_cast<std::size_t>(c.picked)];
    LeftClickAt(GlowScreenX(picked), GlowScreenY(picked));
    ASSERT_EQ(editor.selected, c.picked) << "the click picks the glow under it";
    const GUI_EngineGlowData& deleted = *editor.glows[static_cast<std::size_t>(c.deleted)];
    RightClickAt(GlowScreenX(deleted), GlowScreenY(deleted));
    ASSERT_EQ(editor.glows.size(), 2u);

    screen_->OnKey(hulledit::kKeyRight);
    ScreenFrame();
    for (std::size_t file = 0; file < byFile.size(); ++file)
    {
        if (static_cast<int>(file) == c.deleted)
            continue;
        // A nudge puts the glow on the next whole pixel.
        const float expected =
            static_cast<int>(file) == c.moved ? std::trunc(xBefore[file] + 1.0f) : xBefore[file];
        EXPECT_FLOAT_EQ(byFile[file]->gx, expected) << "glow " << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, GlowDeleteTest,
                         ::testing::Values(GlowDeleteCase{"OneBeforeThePicked", 1, 0, 1},
                                           GlowDeleteCase{"OneBeforeTheLastPicked", 2, 0, 2},
                                           GlowDeleteCase{"OneAfterThePicked", 0, 2, 0},
                                           GlowDeleteCase{"ThePickedItself", 1, 1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HardpointClickCase
{
    const char* name;
    bool onPanel; // from the panel's top-left corner, else from the edit area's
    // The click: sides of the edit area, then pixels, from that corner.
    float sidesX, sidesY;
    float dx, dy;
    int added;
};

class HardpointClickTest : public SectionEditorClicksTest,
                           public ::testing::WithParamInterface<HardpointClickCase>
{
};

// In hardpoint mode a click adds a hardpoint to the picked slot only inside the edit area:
// a click on the panel or beside the area adds none, and none is saved with the hull.
TEST_P(HardpointClickTest, OnlyAClickInsideTheEditAreaAddsOne)
{
    const HardpointClickCase& c = GetParam();
    screen_->SelectSection(GUI_HullEditor::Slots);
    ScreenFrame();
    GUI_ModuleEditor& editor = Slots();
    ASSERT_EQ(editor.slots.size(), 1u);
    // The slot is picked with a click on it; the panel's button turns hardpoint mode on.
    LeftClickAt(static_cast<float>(hulledit::EditLeft()) + editor.slots[0].x,
                static_cast<float>(hulledit::EditTop()) + editor.slots[0].y);
    ASSERT_EQ(editor.selected, 0);
    const GUIRect panel = editor.rect;
    LeftClickAt(static_cast<float>(panel.left + 80), static_cast<float>(panel.top + 80));
    ASSERT_EQ(editor.mode, 1) << "the edit mode button";
    ASSERT_TRUE(editor.slots[0].hardpoints.empty()) << "the button's click added a hardpoint";

    const float side = hulledit::EditSize();
    const float left =
        c.onPanel ? static_cast<float>(panel.left) : static_cast<float>(hulledit::EditLeft());
    const float top =
        c.onPanel ? static_cast<float>(panel.top) : static_cast<float>(hulledit::EditTop());
    LeftClickAt(left + c.sidesX * side + c.dx, top + c.sidesY * side + c.dy);
    EXPECT_EQ(static_cast<int>(editor.slots[0].hardpoints.size()), c.added);
    std::string section;
    editor.WriteSection(section);
    EXPECT_EQ(static_cast<int>(std::count(section.begin(), section.end(), '(')), c.added)
        << section;
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, HardpointClickTest,
    ::testing::Values(HardpointClickCase{"InTheMiddle", false, 0.5f, 0.5f, 0, 0, 1},
                      HardpointClickCase{"OnTheTopLeftCorner", false, 0, 0, 0, 0, 1},
                      HardpointClickCase{"OnTheLastPixel", false, 1, 1, -1, -1, 1},
                      HardpointClickCase{"JustLeftOfTheArea", false, 0, 0.5f, -1, 0, 0},
                      HardpointClickCase{"JustAboveTheArea", false, 0.5f, 0, 0, -1, 0},
                      HardpointClickCase{"JustRightOfTheArea", false, 1, 0.5f, 0, 0, 0},
                      HardpointClickCase{"JustBelowTheArea", false, 0.5f, 1, 0, 0, 0},
                      // The panel's slot type button.
                      HardpointClickCase{"OnThePanelsTypeButton", true, 0, 0, 80, 20, 0}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
