#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EditorsFixture.h"
#include "data/SIM_ShipTargetData.h"
#include "editors/GUI_DamageEditor.h"
#include "editors/GUI_EngineEditor.h"
#include "editors/GUI_ExplosionEditor.h"
#include "editors/GUI_HulkEditor.h"
#include "editors/GUI_LightEditor.h"
#include "editors/GUI_ModuleEditor.h"
#include "engine/LibTextChunk.h"
#include "engine/LibTextRecorder.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "frontend/GUI_OptionsSlider.h"
#include "gui/GUI_ButtonText.h"

namespace
{
// A hull file with one section and the config the reader needs.
std::string HullWith(int width, int height, const std::string& section, const std::string& row)
{
    return "[config]\nname = test_hull\nguiname = Test Hull\nsprite = fed_frigate.dds\n"
           "damagetexture = fed_frigate_damage.dds\nhulktexture = fed_frigate_hulk.dds\n"
           "width = " +
           std::to_string(width) + "\nheight = " + std::to_string(height) +
           "\nclassname = frigate\nracename = federation\n\n[" + section + "]\n0 = " + row + "\n\n";
}

std::unique_ptr<GUI_EditorBase> MakeEditor(const std::string& section)
{
    if (section == "targets")
        return std::make_unique<GUI_DamageEditor>();
    if (section == "hulks")
        return std::make_unique<GUI_HulkEditor>();
    if (section == "engineglows")
        return std::make_unique<GUI_EngineEditor>();
    if (section == "runninglights")
        return std::make_unique<GUI_LightEditor>();
    if (section == "explosions")
        return std::make_unique<GUI_ExplosionEditor>();
    return std::make_unique<GUI_ModuleEditor>();
}

struct WriterCase
{
    const char* section;
    int width;
    int height;
    const char* row;      // as a hull file may hold it
    const char* expected; // the whole section the editor writes back
};
} // namespace

class HullSectionWriterTest : public EditorsFixture,
                              public ::testing::WithParamInterface<WriterCase>
{
};

TEST_P(HullSectionWriterTest, WritesTheLineFormatOfItsSection)
{
    const WriterCase& c = GetParam();
    SIM_ShipHull& hull = LoadHullText("hull.txt", HullWith(c.width, c.height, c.section, c.row));
    std::unique_ptr<GUI_EditorBase> editor = MakeEditor(c.section);
    editor->LoadSection(hull);
    std::string out;
    editor->WriteSection(out);
    EXPECT_EQ(out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, HullSectionWriterTest,
    ::testing::Values(
        WriterCase{"targets", 80, 80,
                   "128,128,1,1,64,64,128,128,SHIP_EMMITER_SMALL,(damage_sprite_sparks-128-128),",
                   "[targets]\n0 = 128.00,128.00,1,1,64.00,64.00,128.00,128.00,SHIP_EMMITER_SMALL,"
                   "(damage_sprite_sparks-128.00-128.00),\n\n"},
        WriterCase{"hulks", 80, 80, "0,0,256,128,(emit-128-64-hulk_smoke_emmiter),",
                   "[hulks]\n0 = 0,0,256,128,(emit-128-64-hulk_smoke_emmiter),\n\n"},
        WriterCase{"engineglows", 203, 203, "128,128,10,5,engineglow.dds,engine_debris,0,1",
                   "[engineglows]\n0 = 128.00,128.00,10.00,5.00,engineglow.dds,engine_debris,0,"
                   "1.00\n\n"},
        WriterCase{"runninglights", 80, 80, "128,64,200,3,2",
                   "[runninglights]\n0 = 128.00,64.00,200.00,3.00,2\n\n"},
        WriterCase{"explosions", 80, 80, "500,128,64,EXP_SMALL",
                   "[explosions]\n0 = 500.00,128.00,64.00,EXP_SMALL\n\n"},
        WriterCase{"slots", 80, 80, "128,64,TURRET,(130-64),",
                   "[slots]\n0 = 128.00,64.00,TURRET,(130.00-64.00),\n\n"},
        // Not square: the slot's y goes both ways by the width, a hardpoint's by the height.
        WriterCase{"slots", 80, 160, "100,40,STANDARD,(90-20),(120-230),",
                   "[slots]\n0 = 100.00,40.00,STANDARD,(90.00-20.00),(120.00-230.00),\n\n"}));

TEST_F(EditorsFixture, EditedItemsAreWrittenAtTheirNewPlaces)
{
    SIM_ShipHull& hull = LoadHullText("hull.txt", HullWith(80, 80, "slots", "0,0,STANDARD,"));
    GUI_ModuleEditor slots;
    slots.LoadSection(hull);
    // The first slot moves to edit (406, 203), turns into a turret and gets a hardpoint.
    slots.slots[0].x = 406.0f;
    slots.slots[0].y = 203.0f;
    slots.selected = 0;
    slots.ToggleSelectedType();
    slots.slots[0].hardpoints.emplace_back(412.34375f, 203.0f);
    slots.CreateSlot();
    std::string out;
    slots.WriteSection(out);
    EXPECT_EQ(out, "[slots]\n0 = 128.00,64.00,TURRET,(130.00-64.00),\n1 = 0.00,0.00,STANDARD,\n\n");

    GUI_HulkEditor hulks;
    hulks.LoadSection(hull);
    hulks.SetTool(GUI_HulkEditor::kHulksTool);
    hulks.pieces.clear();
    // A drag of exactly 10 pixels makes nothing, 11 by 11 makes a piece.
    hulks.dragStartX = 200;
    hulks.dragStartY = 100;
    hulks.FinishDrag(210, 110);
    EXPECT_TRUE(hulks.pieces.empty());
    hulks.FinishDrag(606, 303);
    ASSERT_EQ(hulks.pieces.size(), 1u);
    hulks.SetTool(1);
    hulks.OnClick(403, 201.5f);
    std::string hulkText;
    hulks.WriteSection(hulkText);
    EXPECT_EQ(hulkText, "[hulks]\n0 = 0,0,256,128,(emit-128-64-hulk_smoke_emmiter),\n\n");
}

TEST_F(EditorsFixture, DamageEditorAddsTargetsAndEmittersAndNames)
{
    SIM_ShipHull& hull =
        LoadHullText("hull.txt", HullWith(80, 80, "targets", "128,128,0,1,64,64,128,128,"));
    GUI_DamageEditor damage;
    damage.LoadSection(hull);
    ASSERT_EQ(damage.targets.size(), 1u);
    // A box dragged up and to the left makes no target; one down and right does.
    damage.dragStartX = 300;
    damage.dragStartY = 300;
    damage.FinishDrag(400, 350);
    EXPECT_EQ(damage.targets.size(), 1u);
    damage.FinishDrag(600, 500);
    ASSERT_EQ(damage.targets.size(), 2u);
    EXPECT_FLOAT_EQ(damage.targets[1]->left, 300.0f / 812.0f);

    damage.SetMode(GUI_DamageEditor::Emitters);
    damage.OnClick(200 + 203, 100 + 203);
    EXPECT_EQ(damage.targets[0]->emitters.size(), 1u);
    EXPECT_EQ(damage.markers.size(), 1u);
    damage.SetMode(GUI_DamageEditor::Select);
    damage.OnClick(200 + 250, 100 + 250);
    EXPECT_EQ(damage.selected, damage.targets[0]);
    damage.NextName();
    EXPECT_EQ(damage.targets[0]->name, "SHIP_EMMITER_SMALL");
    std::string out;
    damage.WriteSection(out);
    EXPECT_EQ(out.substr(0, out.find('\n', 10) + 1),
              "[targets]\n0 = 128.00,128.00,1,1,64.00,64.00,128.00,128.00,SHIP_EMMITER_SMALL,"
              "(damage_sprite_sparks-64.00-64.00),\n");
    EXPECT_FALSE(damage.SetEmitterConfig("no_such_emitter"));
    EXPECT_EQ(damage.emitterConfig, "damage_sprite_sparks");
}

TEST_F(EditorsFixture, LightSlidersAndGlowKeysFollowTheirScales)
{
    SIM_ShipHull& hull =
        LoadHullText("hull.txt", HullWith(80, 80, "runninglights", "128,64,200,3,2"));
    GUI_LightEditor lights;
    lights.LoadSection(hull);
    lights.selected = lights.lights[0].get();
    lights.spriteSlider->value = 1.0f;
    lights.sizeSlider->value = 0.5f;
    lights.intervalSlider->value = 0.25f;
    lights.SlidersChanged();
    EXPECT_EQ(lights.selected->spriteIndex, 3);
    EXPECT_FLOAT_EQ(lights.selected->size, 12.0f);
    EXPECT_FLOAT_EQ(lights.selected->interval, 100.0f);

    GUI_EngineEditor glows;
    glows.LoadSection(hull);
    glows.NewGlow();
    ASSERT_EQ(glows.selected, 0);
    glows.glows[0]->gx = 10.7f;
    glows.OnKey(205);
    EXPECT_FLOAT_EQ(glows.glows[0]->gx, 11.0f);
    glows.glows[0]->gx = 10.7f;
    glows.OnKey(200);
    EXPECT_FLOAT_EQ(glows.glows[0]->gx, 10.0f);
    // A glow made before any was picked is written 10 units square, whatever the width.
    std::string out;
    glows.WriteSection(out);
    EXPECT_NE(out.find(",10.00,10.00,engineglow.dds,engine_debris,0,1.00\n"), std::string::npos);
    // Cycling to the flag type leaves the debris field empty.
    for (int i = 0; i < 4; ++i)
        glows.ChangeType();
    out.clear();
    glows.WriteSection(out);
    EXPECT_NE(out.find(",imperialengineglow.dds,,1,1.00\n"), std::string::npos);
}

namespace
{
struct KeyCase
{
    const char* what;
    int key;
    float fromX; // where the item stands before the key
    float fromY;
    float x; // where it ends up
    float y;
};
} // namespace

class SelectedItemKeyTest : public EditorsFixture, public ::testing::WithParamInterface<KeyCase>
{
};

// Arrows move the selected glow or light one step; then every key, arrow or not, cuts its
// position toward zero to whole steps, on either side of the centre line.
TEST_P(SelectedItemKeyTest, AnyKeyCutsTheSelectedPositionTowardZero)
{
    const KeyCase& c = GetParam();
    SIM_ShipHull& hull =
        LoadHullText("hull.txt", HullWith(80, 80, "engineglows",
                                          "128,128,20,20,engineglow.dds,engine_debris,0,1") +
                                     "[runninglights]\n0 = 128,64,200,3,2\n\n");
    GUI_EngineEditor glows;
    glows.LoadSection(hull);
    ASSERT_EQ(glows.glows.size(), 1u);
    glows.selected = 0;
    glows.glows[0]->gx = c.fromX;
    glows.glows[0]->gy = c.fromY;
    glows.OnKey(c.key);
    EXPECT_FLOAT_EQ(glows.glows[0]->gx, c.x) << "glow";
    EXPECT_FLOAT_EQ(glows.glows[0]->gy, c.y) << "glow";

    GUI_LightEditor lights;
    lights.LoadSection(hull);
    ASSERT_EQ(lights.lights.size(), 1u);
    lights.selected = lights.lights[0].get();
    lights.selected->x = c.fromX;
    lights.selected->y = c.fromY;
    lights.OnKey(c.key);
    EXPECT_FLOAT_EQ(lights.lights[0]->x, c.x) << "light";
    EXPECT_FLOAT_EQ(lights.lights[0]->y, c.y) << "light";

    // Without a selection no key moves anything.
    glows.selected = -1;
    glows.glows[0]->gx = c.fromX;
    glows.OnKey(c.key);
    EXPECT_FLOAT_EQ(glows.glows[0]->gx, c.fromX);
    lights.selected = nullptr;
    lights.lights[0]->x = c.fromX;
    lights.OnKey(c.key);
    EXPECT_FLOAT_EQ(lights.lights[0]->x, c.fromX);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SelectedItemKeyTest,
    ::testing::Values(
        KeyCase{"Right", 205, 10.7f, -3.6f, 11.0f, -3.0f},
        KeyCase{"Left", 203, 10.7f, -3.6f, 9.0f, -3.0f},
        KeyCase{"Up", 200, 10.7f, -3.6f, 10.0f, -4.0f},
        KeyCase{"Down", 208, 10.7f, -3.6f, 10.0f, -2.0f},
        KeyCase{"U", 22, 10.7f, -3.6f, 10.0f, -3.0f}, KeyCase{"A", 30, 10.7f, -3.6f, 10.0f, -3.0f},
        KeyCase{"Space", 57, 10.7f, -3.6f, 10.0f, -3.0f},
        KeyCase{"Escape", 1, 10.7f, -3.6f, 10.0f, -3.0f},
        KeyCase{"Enter", 28, 10.7f, -3.6f, 10.0f, -3.0f},
        // Left of the centre line x is cut toward zero too, never down to the next step.
        KeyCase{"RightLeftOfCentre", 205, -3.4f, 5.6f, -2.0f, 5.0f},
        KeyCase{"LeftLeftOfCentre", 203, -3.4f, 5.6f, -4.0f, 5.0f},
        KeyCase{"ALeftOfCentre", 30, -3.4f, 5.6f, -3.0f, 5.0f},
        KeyCase{"EscapeLeftOfCentre", 1, -0.6f, 0.6f, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.what); });

TEST_F(EditorsFixture, ExplosionDragStopsAtTheEdges)
{
    SIM_ShipHull& hull =
        LoadHullText("hull.txt", HullWith(80, 80, "explosions", "500,128,64,EXP_SMALL"));
    GUI_ExplosionEditor explosions;
    explosions.LoadSection(hull);
    const GRect m = explosions.explosions[0].marker;
    explosions.OnClick(static_cast<float>(m.left + 4), static_cast<float>(m.top + 4));
    ASSERT_EQ(explosions.selected, 0);
    explosions.DragTo(5000, -300);
    EXPECT_FLOAT_EQ(explosions.explosions[0].x, 256.0f);
    EXPECT_FLOAT_EQ(explosions.explosions[0].y, 0.0f);
}

namespace
{
// The texts a section editor's panel draws, with the height each stands at.
std::vector<std::pair<std::string, float>> PanelTexts(GUI_EditorBase& editor)
{
    LibTextRenderer& text = GetTextRenderer();
    LibTextRecorder recorder;
    text.SetRecorder(&recorder);
    editor.Draw();
    text.SetRecorder(nullptr);
    std::vector<std::pair<std::string, float>> shown;
    for (const auto& chunk : recorder.chunks)
        shown.emplace_back(chunk->text, chunk->y);
    return shown;
}

// Where a text the panel draws begins.
float LeftOf(GUI_EditorBase& editor, const std::string& words)
{
    LibTextRenderer& text = GetTextRenderer();
    LibTextRecorder recorder;
    text.SetRecorder(&recorder);
    editor.Draw();
    text.SetRecorder(nullptr);
    for (const auto& chunk : recorder.chunks)
    {
        if (chunk->text == words)
            return chunk->x;
    }
    ADD_FAILURE() << "not shown: " << words;
    return -1.0f;
}

float HeightOf(const std::vector<std::pair<std::string, float>>& shown, const std::string& words)
{
    for (const auto& [textShown, y] : shown)
    {
        if (textShown == words)
            return y;
    }
    ADD_FAILURE() << "not shown: " << words;
    return -1.0f;
}

// A slot or light at a place on the 812-pixel edit area, and the two pairs its read-out
// gives: the place, and its mirror image across the middle of the area.
struct ReadOutCase
{
    float x;
    float y;
    const char* place;
    const char* mirror;
};
constexpr ReadOutCase kReadOuts[] = {
    {406.0f, 203.0f, "406.00 , 203.00 ", "406.00 , 609.00 "},
    {274.22f, 540.19f, "274.22 , 540.19 ", "537.78 , 271.81 "},
    {0.0f, 0.0f, "0.00 , 0.00 ", "812.00 , 812.00 "},
    {811.0f, 812.0f, "811.00 , 812.00 ", "1.00 , 0.00 "},
};
} // namespace

// The slot editor's mode ("Editing Modules", "Editing Hardpoints") is written under the mode
// button's drawn frame, not over it, and above the read-out below.
TEST_F(EditorsFixture, TheSlotEditorsModeStandsClearOfItsButton)
{
    SIM_ShipHull& hull = LoadHullText("hull.txt", HullWith(80, 80, "slots", "128,64,STANDARD,"));
    GUI_ModuleEditor slots;
    slots.LoadSection(hull);
    slots.selected = 0;
    const GUI_ButtonText* modeButton = nullptr;
    for (const auto& button : slots.Buttons())
    {
        const auto* text = dynamic_cast<const GUI_ButtonText*>(button.get());
        if (text != nullptr && text->label == GetString("HULLEDITOR_EDITMODE"))
            modeButton = text;
    }
    ASSERT_NE(modeButton, nullptr);
    const float frameBottom = modeButton->GetCentreY() + GUI_ButtonText::kFrameHeight / 2.0f;
    for (const char* words : {"Editing Modules", "Editing Hardpoints"})
    {
        const auto shown = PanelTexts(slots);
        EXPECT_GE(HeightOf(shown, words), frameBottom) << words;
        EXPECT_LT(HeightOf(shown, words) + 16.0f, HeightOf(shown, "Slot x, y:")) << words;
        slots.ToggleMode();
    }
}

// The slot editor's read-out says what each of its two pairs of numbers is; neither goes
// below zero anywhere on the edit area.
TEST_F(EditorsFixture, TheSlotReadOutLabelsItsNumbersAndMirrorsTheSlot)
{
    SIM_ShipHull& hull = LoadHullText("hull.txt", HullWith(80, 80, "slots", "128,64,STANDARD,"));
    GUI_ModuleEditor slots;
    slots.LoadSection(hull);
    slots.selected = 0;
    // The slot stands at the middle of the 812-pixel edit area's top quarter.
    auto shown = PanelTexts(slots);
    EXPECT_FLOAT_EQ(HeightOf(shown, "Slot x, y:"), HeightOf(shown, "406.00 , 203.00 "));
    EXPECT_FLOAT_EQ(HeightOf(shown, "Mirrored x, y:"), HeightOf(shown, "406.00 , 609.00 "));
    // Each label ends before its numbers begin.
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    for (const auto& [label, numbers] :
         {std::pair<std::string, std::string>{"Slot x, y:", "406.00 , 203.00 "},
          {"Mirrored x, y:", "406.00 , 609.00 "}})
        EXPECT_LT(LeftOf(slots, label) + static_cast<float>(text.GetTextWidth(label)),
                  LeftOf(slots, numbers))
            << label;
    for (const ReadOutCase& c : kReadOuts)
    {
        slots.slots[0].x = c.x;
        slots.slots[0].y = c.y;
        shown = PanelTexts(slots);
        EXPECT_LT(HeightOf(shown, c.place), HeightOf(shown, c.mirror)) << c.place;
    }
}

TEST_F(EditorsFixture, TheLightReadOutMirrorsTheLight)
{
    SIM_ShipHull& hull =
        LoadHullText("hull.txt", HullWith(80, 80, "runninglights", "64,64,400,4,0"));
    GUI_LightEditor lights;
    lights.LoadSection(hull);
    ASSERT_EQ(lights.lights.size(), 1u);
    lights.selected = lights.lights[0].get();
    for (const ReadOutCase& c : kReadOuts)
    {
        lights.selected->x = c.x;
        lights.selected->y = c.y;
        const auto shown = PanelTexts(lights);
        EXPECT_LT(HeightOf(shown, c.place), HeightOf(shown, c.mirror)) << c.place;
    }
}
