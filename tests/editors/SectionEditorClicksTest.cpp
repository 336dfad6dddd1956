// The hull editor's section editors as a player uses them: clicks and keys go through the
// editor screen and the window manager to the section shown, on a hull file of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EditorsFixture.h"
#include "editors/GUI_DamageEditor.h"
#include "editors/GUI_EditorBase.h"
#include "editors/GUI_EngineEditor.h"
#include "editors/GUI_HullEditor.h"
#include "editors/GUI_LightEditor.h"
#include "editors/GUI_ModuleEditor.h"
#include "frontend/GUI_OptionsSlider.h"
#include "gui/GUI_ButtonBase.h"

namespace
{
std::string ClickHullText(const std::string& name, const std::string& sections)
{
    return "[config]\nname = " + name + "\nguiname = " + name +
           "\nsprite = fed_frigate.dds\ndamagetexture = fed_frigate_damage.dds\n"
           "hulktexture = fed_frigate_hulk.dds\nwidth = 203\nheight = 203\n"
           "classname = frigate\nracename = federation\n\n" +
           sections;
}

// Three engine glows side by side (edit-area x 127, 381 and 634, y 203, 40 pixels square on
// the 812-pixel area), three slots on a row (edit x 203, 406 and 609, y 203) and a light.
const std::string kClickHull =
    ClickHullText("click_hull", "[engineglows]\n"
                                "0 = 40,128,10,10,engineglow.dds,engine_debris,0,1\n"
                                "1 = 120,128,10,10,engineglow.dds,engine_debris,0,1\n"
                                "2 = 200,128,10,10,engineglow.dds,engine_debris,0,1\n\n"
                                "[slots]\n0 = 64,64,STANDARD,\n1 = 128,64,STANDARD,\n"
                                "2 = 192,64,STANDARD,\n\n"
                                "[runninglights]\n0 = 128,160,200,3,2\n\n");
// Another hull with one item of each, elsewhere.
const std::string kOtherHull =
    ClickHullText("other_hull", "[engineglows]\n"
                                "0 = 100,200,10,10,engineglow.dds,engine_debris,0,1\n\n"
                                "[slots]\n0 = 100,200,STANDARD,\n\n"
                                "[runninglights]\n0 = 60,200,200,3,1\n\n");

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
    // Presses the section editor's button of that place in its list, as a player does.
    void PressButton(GUI_EditorBase& editor, std::size_t index)
    {
        ASSERT_LT(index, editor.Buttons().size());
        const GUI_ButtonBase& button = *editor.Buttons()[index];
        LeftClickAt(static_cast<float>(button.rect.left + button.rect.right) / 2.0f,
                    static_cast<float>(button.rect.top + button.rect.bottom) / 2.0f);
    }
    // Where an item at these edit-area pixels stands on the screen.
    static float ScreenX(float editX) { return static_cast<float>(hulledit::EditLeft()) + editX; }
    static float ScreenY(float editY) { return static_cast<float>(hulledit::EditTop()) + editY; }
    // The section as the editor would write it now.
    static std::string Written(const GUI_EditorBase& editor)
    {
        std::string out;
        editor.WriteSection(out);
        return out;
    }
    // Slot mode: the slot is picked with a click; then the panel's mode button turns
    // hardpoint mode on.
    void EnterHardpointMode(std::size_t slot)
    {
        screen_->SelectSection(GUI_HullEditor::Slots);
        ScreenFrame();
        GUI_ModuleEditor& editor = Slots();
        LeftClickAt(ScreenX(editor.slots[slot].x), ScreenY(editor.slots[slot].y));
        ASSERT_EQ(editor.selected, static_cast<int>(slot));
        PressButton(editor, kModeButton);
        ASSERT_EQ(editor.mode, 1) << "the edit mode button";
    }
    static constexpr std::size_t kModeButton = 2; // the slot editor's third button
    static constexpr std::size_t kNewDamageButton = 0;

    GUI_EngineEditor& Glows()
    {
        return static_cast<GUI_EngineEditor&>(screen_->Editor(GUI_HullEditor::Engines));
    }
    GUI_ModuleEditor& Slots()
    {
        return static_cast<GUI_ModuleEditor&>(screen_->Editor(GUI_HullEditor::Slots));
    }
    GUI_LightEditor& Lights()
    {
        return static_cast<GUI_LightEditor&>(screen_->Editor(GUI_HullEditor::Lights));
    }
    GUI_DamageEditor& Damage()
    {
        return static_cast<GUI_DamageEditor&>(screen_->Editor(GUI_HullEditor::Targets));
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
    EnterHardpointMode(0);
    GUI_ModuleEditor& editor = Slots();
    ASSERT_TRUE(editor.slots[0].hardpoints.empty()) << "the button's click added a hardpoint";
    const GUIRect panel = editor.rect;
    const float side = hulledit::EditSize();
    const float left =
        c.onPanel ? static_cast<float>(panel.left) : static_cast<float>(hulledit::EditLeft());
    const float top =
        c.onPanel ? static_cast<float>(panel.top) : static_cast<float>(hulledit::EditTop());
    LeftClickAt(left + c.sidesX * side + c.dx, top + c.sidesY * side + c.dy);
    EXPECT_EQ(static_cast<int>(editor.slots[0].hardpoints.size()), c.added);
    const std::string section = Written(editor);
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
struct HardpointRightClickCase
{
    const char* name;
    float away; // pixels to the right of the hardpoint
    bool removed;
};

class HardpointRightClickTest : public SectionEditorClicksTest,
                                public ::testing::WithParamInterface<HardpointRightClickCase>
{
};

// In hardpoint mode a right click takes away the picked slot's nearest hardpoint only when
// it is closer than 12 pixels; one further away leaves every hardpoint in place.
TEST_P(HardpointRightClickTest, TakesAwayOnlyAHardpointUnderTheMouse)
{
    const HardpointRightClickCase& c = GetParam();
    EnterHardpointMode(1);
    GUI_ModuleEditor& editor = Slots();
    const float x = ScreenX(300.0f);
    const float y = ScreenY(500.0f);
    LeftClickAt(x, y);
    ASSERT_EQ(editor.slots[1].hardpoints.size(), 1u);
    RightClickAt(x + c.away, y);
    EXPECT_EQ(editor.slots[1].hardpoints.empty(), c.removed);
    EXPECT_EQ(editor.slots.size(), 3u) << "no slot goes in hardpoint mode";
}

INSTANTIATE_TEST_SUITE_P(Clicks, HardpointRightClickTest,
                         ::testing::Values(HardpointRightClickCase{"OnIt", 0, true},
                                           HardpointRightClickCase{"ElevenAway", 11, true},
                                           HardpointRightClickCase{"TwelveAway", 12, false},
                                           HardpointRightClickCase{"FarAway", 200, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlotDeleteCase
{
    const char* name;
    int picked;
    int deleted;
};

class SlotDeleteTest : public SectionEditorClicksTest,
                       public ::testing::WithParamInterface<SlotDeleteCase>
{
};

// Deleting a slot with a right click leaves no slot picked: the arrow key then moves none,
// least of all one the player never picked.
TEST_P(SlotDeleteTest, LeavesNoSlotPicked)
{
    const SlotDeleteCase& c = GetParam();
    screen_->SelectSection(GUI_HullEditor::Slots);
    ScreenFrame();
    GUI_ModuleEditor& editor = Slots();
    ASSERT_EQ(editor.slots.size(), 3u);
    const auto& picked = editor.slots[static_cast<std::size_t>(c.picked)];
    LeftClickAt(ScreenX(picked.x), ScreenY(picked.y));
    ASSERT_EQ(editor.selected, c.picked);
    const auto& deleted = editor.slots[static_cast<std::size_t>(c.deleted)];
    RightClickAt(ScreenX(deleted.x), ScreenY(deleted.y));
    ASSERT_EQ(editor.slots.size(), 2u);
    const std::string before = Written(editor);
    screen_->OnKey(hulledit::kKeyRight);
    ScreenFrame();
    EXPECT_EQ(Written(editor), before);
}

INSTANTIATE_TEST_SUITE_P(Clicks, SlotDeleteTest,
                         ::testing::Values(SlotDeleteCase{"OneBeforeThePicked", 1, 0},
                                           SlotDeleteCase{"OneAfterThePicked", 0, 2},
                                           SlotDeleteCase{"ThePickedItself", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class OtherHullTest : public SectionEditorClicksTest,
                      public ::testing::WithParamInterface<GUI_HullEditor::Section>
{
};

// An item picked on one hull is not picked on the next hull opened: the arrow key moves
// nothing there.
TEST_P(OtherHullTest, OpensWithNothingPicked)
{
    const GUI_HullEditor::Section section = GetParam();
    screen_->SelectSection(section);
    ScreenFrame();
    float x = 0.0f;
    float y = 0.0f;
    switch (section)
    {
    case GUI_HullEditor::Engines:
        x = GlowScreenX(*Glows().glows[0]);
        y = GlowScreenY(*Glows().glows[0]);
        break;
    case GUI_HullEditor::Slots:
        x = ScreenX(Slots().slots[0].x);
        y = ScreenY(Slots().slots[0].y);
        break;
    default:
        x = ScreenX(Lights().lights[0]->x);
        y = ScreenY(Lights().lights[0]->y);
        break;
    }
    LeftClickAt(x, y);
    GUI_EditorBase& editor = screen_->Editor(section);
    const std::string picked = Written(editor);
    screen_->OnKey(hulledit::kKeyRight);
    ScreenFrame();
    ASSERT_NE(Written(editor), picked) << "the click picked the first item";

    screen_->EditHull(&LoadHullText("other_hull.txt", kOtherHull));
    screen_->SelectSection(section);
    ScreenFrame();
    const std::string opened = Written(editor);
    screen_->OnKey(hulledit::kKeyRight);
    ScreenFrame();
    EXPECT_EQ(Written(editor), opened);
}

INSTANTIATE_TEST_SUITE_P(Sections, OtherHullTest,
                         ::testing::Values(GUI_HullEditor::Engines, GUI_HullEditor::Slots,
                                           GUI_HullEditor::Lights),
                         [](const auto& info)
                         {
                             return std::string(GUI_HullEditor::kStatusTexts[info.param])
                                 .substr(std::string("Editing ").size());
                         });

// A light deleted while picked takes its sliders with it, and the next new light starts from
// the defaults rather than from the deleted one.
TEST_F(SectionEditorClicksTest, ADeletedPickedLightTakesItsSlidersAlong)
{
    screen_->SelectSection(GUI_HullEditor::Lights);
    ScreenFrame();
    GUI_LightEditor& editor = Lights();
    ASSERT_EQ(editor.lights.size(), 1u);
    const float x = ScreenX(editor.lights[0]->x);
    const float y = ScreenY(editor.lights[0]->y);
    LeftClickAt(x, y);
    ASSERT_TRUE(editor.sizeSlider->visible) << "the click picked the light";
    RightClickAt(x, y);
    ASSERT_TRUE(editor.lights.empty());
    EXPECT_FALSE(editor.sizeSlider->visible);
    EXPECT_FALSE(editor.intervalSlider->visible);
    EXPECT_FALSE(editor.spriteSlider->visible);
    editor.NewLight();
    ASSERT_EQ(editor.lights.size(), 1u);
    EXPECT_FLOAT_EQ(editor.lights[0]->size, 4.0f);
    EXPECT_FLOAT_EQ(editor.lights[0]->interval, 0.0f);
}

struct DamageBoxCase
{
    const char* name;
    float dx, dy; // from where the drag began to where it was let go
    bool made;
};

class DamageBoxTest : public SectionEditorClicksTest,
                      public ::testing::WithParamInterface<DamageBoxCase>
{
};

// A new damage box is dragged down and to the right; a drag that goes up or left on either
// axis makes none.
TEST_P(DamageBoxTest, IsMadeOnlyByADragDownAndRight)
{
    const DamageBoxCase& c = GetParam();
    screen_->SelectSection(GUI_HullEditor::Targets);
    ScreenFrame();
    GUI_DamageEditor& editor = Damage();
    PressButton(editor, kNewDamageButton);
    ASSERT_EQ(editor.mode, GUI_DamageEditor::NewDamage);
    const std::string before = Written(editor);
    const std::size_t targets = editor.targets.size();
    const float x = ScreenX(400.0f);
    const float y = ScreenY(400.0f);
    MoveMouse(static_cast<int>(x), static_cast<int>(y));
    PressLeft();
    screen_->LeftClick();
    ScreenFrame();
    MoveMouse(static_cast<int>(x + c.dx), static_cast<int>(y + c.dy));
    ScreenFrame();
    ReleaseLeft();
    ScreenFrame();
    EXPECT_FALSE(editor.dragging);
    EXPECT_EQ(editor.targets.size(), targets + (c.made ? 1u : 0u));
    EXPECT_EQ(Written(editor) != before, c.made);
}

INSTANTIATE_TEST_SUITE_P(Drags, DamageBoxTest,
                         ::testing::Values(DamageBoxCase{"DownAndRight", 120, 80, true},
                                           DamageBoxCase{"UpAndRight", 120, -80, false},
                                           DamageBoxCase{"DownAndLeft", -120, 80, false},
                                           DamageBoxCase{"UpAndLeft", -120, -80, false},
                                           DamageBoxCase{"RightOnly", 120, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
