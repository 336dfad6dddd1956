#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EditorsFixture.h"
#include "editors/GUI_DamageEditor.h"
#include "editors/GUI_EditorBase.h"
#include "editors/GUI_EngineEditor.h"
#include "editors/GUI_ExplosionEditor.h"
#include "editors/GUI_HulkEditor.h"
#include "editors/GUI_HullEditor.h"
#include "editors/GUI_LightEditor.h"
#include "editors/GUI_ModuleEditor.h"
#include "editors/HullFileWriter.h"
#include "engine/GHashTable.h"
#include "engine/LibTextChunk.h"
#include "engine/LibTextRecorder.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "fleet/GUI_HullPicker.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_ScrollButton.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "platform/KeyCodes.h"
#include "render/GUI_Map.h"
#include "tutorial/GUI_Tutorial.h"

namespace
{
// The [config] section both hulls open with.
std::string Config(const std::string& name, const std::string& guiname, const std::string& stem,
                   int height, int width, const std::string& classname)
{
    return "[config]\nname = " + name + "\nguiname = " + guiname + "\nsprite = " + stem +
           ".dds\ndamagetexture = " + stem + "_damage.dds\nhulktexture = " + stem +
           "_hulk.dds\nheight = " + std::to_string(height) + "\nwidth = " + std::to_string(width) +
           "\nclassname = " + classname + "\nracename = federation\n\n";
}

// Hull files exactly as the editors and the section copier write them.
const std::string kSquareHull =
    Config("square_hull", "Square Hull", "fed_frigate", 80, 80, "frigate") +
    R"([engineglows]
0 = 114.00,236.00,22.00,44.00,fed_engine_glow.dds,engine_exhaust,0,0.00
1 = 142.00,236.00,22.00,44.00,fed_engine_glow.dds,engine_exhaust,0,0.00

[contrails]
0 = 114,244,32,900,1.5,6

[runninglights]
0 = 92.00,150.00,900.00,6.00,0
1 = 163.00,150.00,900.00,6.00,1

[targets]
0 = 128.00,80.00,1,1,110.00,62.00,146.00,98.00,SHIP_EMMITER_THIN,(damage_sprite_sparks-128.00-80.00),(damage_sprite_smoke-132.00-84.00),
1 = 112.00,130.00,1,1,92.00,110.00,132.00,150.00,SHIP_EMMITER_LARGE,(damage_sprite_sparks-112.00-130.00),
2 = 144.00,130.00,0,1,124.00,110.00,164.00,150.00,
3 = 128.00,170.00,0,0,

[slots]
0 = 128.00,104.00,STANDARD,
1 = 104.00,126.00,TURRET,(100.00-120.00),(108.00-132.00),

[explosions]
0 = 0.00,112.00,110.00,EXP_SMALL
1 = 250.00,146.00,150.00,EXP_SMALL2

[hulks]
0 = 0,0,512,272,(emit-256-250-hulk_smoke),
1 = 0,272,512,512,(emit-256-290-hulk_smoke),(emit-200-400-hulk_smoke),

[bonuses]
0 = SHIELDBOOST,0.15

)";

// Twice as long as wide: slots, hardpoints and damage points must not move.
const std::string kLongHull = Config("long_hull", "Long Hull", "fed_cruiser", 200, 100, "cruiser") +
                              R"([slots]
0 = 128.00,40.00,STANDARD,
1 = 100.00,200.00,TURRET,(96.00-12.00),(104.00-244.00),
2 = 150.00,230.00,STANDARD,

[targets]
0 = 128.00,40.00,0,1,100.00,20.00,150.00,60.00,(damage_sprite_smoke-120.00-230.00),

[engineglows]
0 = 128.00,250.00,20.00,40.00,fed_engine_glow.dds,engine_exhaust,0,0.50

)";

class HullEditorSaveTest : public EditorsFixture
{
protected:
    // Section editors of their own, loaded from the hull.
    void LoadEditors(SIM_ShipHull& hull)
    {
        hulks_ = std::make_unique<GUI_HulkEditor>();
        slots_ = std::make_unique<GUI_ModuleEditor>();
        damage_ = std::make_unique<GUI_DamageEditor>();
        lights_ = std::make_unique<GUI_LightEditor>();
        glows_ = std::make_unique<GUI_EngineEditor>();
        explosions_ = std::make_unique<GUI_ExplosionEditor>();
        for (GUI_EditorBase* editor : Editors())
            editor->LoadSection(hull);
    }
    std::array<GUI_EditorBase*, 6> Editors()
    {
        return {hulks_.get(),  slots_.get(), damage_.get(),
                lights_.get(), glows_.get(), explosions_.get()};
    }
    HullFileWriter::Editors ConstEditors()
    {
        HullFileWriter::Editors out{};
        auto all = Editors();
        for (std::size_t i = 0; i < all.size(); ++i)
            out[i] = all[i];
        return out;
    }

    std::unique_ptr<GUI_HulkEditor> hulks_;
    std::unique_ptr<GUI_ModuleEditor> slots_;
    std::unique_ptr<GUI_DamageEditor> damage_;
    std::unique_ptr<GUI_LightEditor> lights_;
    std::unique_ptr<GUI_EngineEditor> glows_;
    std::unique_ptr<GUI_ExplosionEditor> explosions_;
};
} // namespace

TEST_F(HullEditorSaveTest, AnUneditedSaveGivesBackTheSameBytes)
{
    for (const std::string& text : {kSquareHull, kLongHull})
    {
        SIM_ShipHull& hull = LoadHullText("hull.txt", text);
        LoadEditors(hull);
        ASSERT_EQ(HullFileWriter::Save(hull.GetFileName(), ConstEditors()),
                  HullFileWriter::Result::Saved);
        EXPECT_EQ(testsupport::ReadFile(hull.GetFileName()), text) << hull.GetName();
    }
}

TEST_F(HullEditorSaveTest, SectionsAreWrittenInFileOrderAndOnlyWhenTheFileHasThem)
{
    const std::string text = "[config]\nname = order_hull\nguiname = x\nsprite = fed_frigate.dds\n"
                             "damagetexture = d.dds\nwidth = 80\nheight = 80\nclassname = frigate\n"
                             "racename = federation\n\n[engineglows]\n0 = 1,2,3,4,a.dds,b,0,1\n\n"
                             "[targets]\n0 = 128,128,0,0,\n\n[slots]\n0 = 128,128,STANDARD,\n\n"
                             "[bonuses]\n0 = SHIELDBOOST,0.15\n";
    SIM_ShipHull& hull = LoadHullText("order.txt", text);
    LoadEditors(hull);
    // Items the file has no section for are not written.
    lights_->NewLight();
    slots_->CreateSlot();
    const std::string out = HullFileWriter::BuildText(hull.GetFileName(), ConstEditors());
    EXPECT_EQ(out, "[config]\nname = order_hull\nguiname = x\nsprite = fed_frigate.dds\n"
                   "damagetexture = d.dds\nwidth = 80\nheight = 80\nclassname = frigate\n"
                   "racename = federation\n\n"
                   "[engineglows]\n0 = 1,2,3,4,a.dds,b,0,1\n\n"
                   "[targets]\n0 = 128,128,0,0,\n\n"
                   "[slots]\n0 = 128,128,STANDARD,\n1 = 0.00,0.00,STANDARD,\n\n"
                   "[bonuses]\n0 = SHIELDBOOST,0.15\n");
}

// What no section editor writes comes back byte for byte: the comment above the first
// section, comment lines, spacing and line ends inside copied sections, and an editor's
// section the player did not change, comments and all.
TEST_F(HullEditorSaveTest, CopiedSectionsAndTheFilesCommentsStayByteForByte)
{
    const std::string preamble = "// Kestrel: written by hand\n\n";
    const std::string config =
        "[config]\nname = comment_hull\nguiname = Comment Hull\nsprite = fed_frigate.dds\n"
        "// the height is the width\nwidth = 80\nheight=80\nclassname = frigate\n"
        "racename = federation\n\n";
    const std::string contrails = "[contrails]\r\n0 = 114,244,32,900,1.5,6  \r\n\r\n";
    const std::string engines = "[engineglows]\n// port and starboard\n"
                                "0 = 114,236,22,44,fed_engine_glow.dds,engine_exhaust,0,0\n\n";
    const std::string bonuses = "[bonuses]\n0 = SHIELDBOOST,0.15";
    SIM_ShipHull& hull =
        LoadHullText("comment.txt", preamble + config + contrails + engines + bonuses);
    LoadEditors(hull);
    ASSERT_EQ(HullFileWriter::Save(hull.GetFileName(), ConstEditors()),
              HullFileWriter::Result::Saved);
    EXPECT_EQ(testsupport::ReadFile(hull.GetFileName()),
              preamble + config + contrails + engines + bonuses);
}

// Every hull the game ships, saved untouched, comes back byte for byte: its whole numbers
// stay whole and its emitter names stay as they are written.
TEST_F(HullEditorSaveTest, AnUntouchedShippedHullSavesByteForByte)
{
    int hulls = 0;
    for (const auto& folder : std::filesystem::directory_iterator("data/hulls"))
    {
        if (!folder.is_directory())
            continue;
        for (const auto& file : std::filesystem::directory_iterator(folder.path()))
        {
            const std::string text = testsupport::ReadFile(file.path().string());
            SIM_ShipHull& hull = LoadHullText(file.path().filename().string(), text);
            LoadEditors(hull);
            EXPECT_EQ(HullFileWriter::BuildText(hull.GetFileName(), ConstEditors()), text)
                << file.path();
            ++hulls;
        }
    }
    EXPECT_GE(hulls, 12);
}

// What the player changed is written in the editor's form; every value left alone keeps the
// file's text, in a changed line too, and a line that only moved up keeps its values' text.
TEST_F(HullEditorSaveTest, OnlyChangedValuesTakeTheEditorsForm)
{
    const std::string text = testsupport::ReadFile("data/hulls/federation/fed_cruiser.txt");
    ASSERT_NE(text.find("0 = 128,60,1,1,110,42,146,78,SHIP_EMMITER_THIN,"
                        "(damage_sprite_sparks-128-60),(damage_sprite_smoke-132-64),\n"),
              std::string::npos);
    ASSERT_NE(text.find("1 = 128,118,STANDARD,\n2 = 128,152,STANDARD,\n"), std::string::npos);
    SIM_ShipHull& hull = LoadHullText("fed_cruiser.txt", text);
    LoadEditors(hull);
    ASSERT_GE(damage_->targets.size(), 2u);
    // The first damage point moves to file x 140; the second gets one more emitter.
    damage_->targets[0]->x = (140.0f - 128.0f) / 256.0f * hull.width;
    damage_->targets[1]->emitters.push_back({0.0f, 0.0f, "damage_sprite_sparks"});
    // The second slot goes.
    slots_->slots.erase(slots_->slots.begin() + 1);
    const std::string out = HullFileWriter::BuildText(hull.GetFileName(), ConstEditors());
    EXPECT_NE(out.find("[targets]\n0 = 140.00,60,1,1,110,42,146,78,SHIP_EMMITER_THIN,"
                       "(damage_sprite_sparks-128-60),(damage_sprite_smoke-132-64),\n"
                       "1 = 112,96,1,1,92,76,132,116,SHIP_EMMITER_LARGE,"
                       "(damage_sprite_sparks-112-96),(damage_sprite_smoke-116-100),"
                       "(damage_sprite_sparks-128.00-128.00),\n"
                       "2 = 144,96,1,1,"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("[slots]\n0 = 128,84,STANDARD,\n1 = 128,152,STANDARD,\n"
                       "2 = 104,170,STANDARD,\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find(".00-"), out.find("(damage_sprite_sparks-128.00-128.00)") + 25) << out;
    // The sections nobody touched are the file's own.
    for (const char* untouched :
         {"[engineglows]\n0 = 108,236,30,60,fed_engine_glow.dds,",
          "[runninglights]\n0 = 72,168,1200,8,0\n", "[explosions]\n0 = 0,110,90,EXP_SMALL\n",
          "[hulks]\n0 = 0,0,512,272,(emit-256-250-hulk_smoke),\n"})
        EXPECT_NE(out.find(untouched), std::string::npos) << untouched;
}

// The edit area keeps clear of the section editors at the right and of the Main Menu button
// at the foot, whatever the screen; it has its full 812 pixels where there is room.
struct LayoutCase
{
    int width;
    int height;
    float size;
};

class HullEditorLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(HullEditorLayoutTest, TheEditAreaFitsBetweenThePanelAndTheMainMenuButton)
{
    const LayoutCase& c = GetParam();
    const float size = hulledit::EditSizeFor(c.width, c.height);
    EXPECT_FLOAT_EQ(size, c.size);
    const int frame = hulledit::kFrame;
    const int right = hulledit::kEditLeft + static_cast<int>(size) + frame;
    const int bottom = hulledit::kEditTop + static_cast<int>(size) + frame;
    const int panelLeft = c.width - hulledit::kPanelWidth - hulledit::kPanelRightMargin;
    EXPECT_LT(right, panelLeft) << "clear of the section editors";
    EXPECT_LT(bottom, c.height - hulledit::kMainMenuRise) << "clear of the Main Menu button";
}

INSTANTIATE_TEST_SUITE_P(Screens, HullEditorLayoutTest,
                         ::testing::Values(LayoutCase{1280, 800, 650.0f},
                                           LayoutCase{1920, 1080, 812.0f},
                                           LayoutCase{1024, 768, 496.0f},
                                           LayoutCase{1280, 1024, 752.0f}));

// On a smaller screen the edit area is smaller, and the numbers written are the same.
TEST_F(HullEditorSaveTest, ASmallerEditAreaWritesTheSameNumbers)
{
    ScreenSize() = {1280, 800};
    ASSERT_FLOAT_EQ(hulledit::EditSize(), 650.0f);
    for (const std::string& text : {kSquareHull, kLongHull})
    {
        SIM_ShipHull& hull = LoadHullText("small.txt", text);
        LoadEditors(hull);
        EXPECT_EQ(HullFileWriter::BuildText(hull.GetFileName(), ConstEditors()), text)
            << hull.GetName();
    }
}

namespace
{
// A save that cannot go ahead leaves the file as it was and the editor's edits in place.
struct RefusedSaveCase
{
    const char* name;
    std::string fileName;
    // What happens to the file after the hull was read; null leaves it alone.
    void (*spoil)(const std::string& path);
    HullFileWriter::Result result;
    bool existsAfter;
    std::string textAfter;
};

class HullEditorRefusedSaveTest : public HullEditorSaveTest,
                                  public ::testing::WithParamInterface<RefusedSaveCase>
{
};
} // namespace

TEST_P(HullEditorRefusedSaveTest, LeavesTheFileAndKeepsTheEdits)
{
    const RefusedSaveCase& c = GetParam();
    SIM_ShipHull& hull = LoadHullText(c.fileName, kSquareHull);
    LoadEditors(hull);
    slots_->CreateSlot();
    if (c.spoil != nullptr)
        c.spoil(hull.GetFileName());
    EXPECT_EQ(HullFileWriter::Save(hull.GetFileName(), ConstEditors()), c.result);
    EXPECT_EQ(slots_->slots.size(), 3u);
    ASSERT_EQ(std::filesystem::exists(hull.GetFileName()), c.existsAfter);
    if (c.existsAfter)
    {
        EXPECT_EQ(testsupport::ReadFile(hull.GetFileName()), c.textAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, HullEditorRefusedSaveTest,
    ::testing::Values(
        // An unreadable hull is never replaced by what little the editors hold.
        RefusedSaveCase{"removed", "gone.txt",
                        [](const std::string& path) { std::filesystem::remove(path); },
                        HullFileWriter::Result::Unreadable, false, ""},
        RefusedSaveCase{"emptied", "gone.txt",
                        [](const std::string& path) { testsupport::WriteFile(path, ""); },
                        HullFileWriter::Result::Unreadable, true, ""},
        // A name so long that no temporary file fits beside it: the hull reads, the save
        // cannot write (as a read-only install folder refuses it).
        RefusedSaveCase{"unwritable", std::string(248, 'h') + ".txt", nullptr,
                        HullFileWriter::Result::WriteFailed, true, kSquareHull}),
    [](const ::testing::TestParamInfo<RefusedSaveCase>& info) { return info.param.name; });

TEST_F(HullEditorSaveTest, AKillDuringTheSaveLeavesTheOldOrTheNewFile)
{
    SIM_ShipHull& hull = LoadHullText("killed.txt", kSquareHull);
    LoadEditors(hull);
    slots_->CreateSlot();
    const std::string fresh = HullFileWriter::BuildText(hull.GetFileName(), ConstEditors());
    ASSERT_NE(fresh, kSquareHull);
    for (int round = 0; round < 20; ++round)
    {
        testsupport::WriteFile(hull.GetFileName(), kSquareHull);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            for (;;)
                HullFileWriter::Save(hull.GetFileName(), ConstEditors());
        }
        usleep(static_cast<useconds_t>(round * 150));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::string now = testsupport::ReadFile(hull.GetFileName());
        EXPECT_TRUE(now == kSquareHull || now == fresh) << "round " << round;
    }
}

TEST_F(EditorsFixture, TheEditorOpensTheFirstCruiserAndShowsTheHulkEditor)
{
    GUI_HullEditor& mode = GetHullEditor();
    Navigation().SetMode(MODE_MAINMENU);
    Navigation().SetMode(MODE_HULLEDITOR);
    ASSERT_NE(mode.EditedHull(), nullptr);
    EXPECT_EQ(mode.EditedHull()->GetClass(), SIM_ShipClass::CRUISER);
    EXPECT_TRUE(mode.Editor(GUI_HullEditor::Hulks).visible);
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(mode.Editor(i).visible) << i;
    // Particle effects of the edit area draw at the edit scale.
    EXPECT_FLOAT_EQ(GetBattleMap().zoom, 812.0f / mode.EditedHull()->width);
    const GRect area = GUI_HullEditor::EditArea();
    EXPECT_EQ(area.left, 200);
    EXPECT_EQ(area.top, 100);
    EXPECT_EQ(area.right, 1012);
    EXPECT_EQ(area.bottom, 912);
    EXPECT_EQ(mode.Editor(GUI_HullEditor::Slots).rect.left, 1920 - 310);
    mode.SelectSection(GUI_HullEditor::Slots);
    EXPECT_TRUE(mode.Editor(GUI_HullEditor::Slots).visible);
    EXPECT_FALSE(mode.Editor(GUI_HullEditor::Hulks).visible);
    Navigation().SetMode(MODE_MAINMENU);
    EXPECT_FALSE(GetWindowManager().Windows().Contains(&mode.Editor(GUI_HullEditor::Slots)));
}

// Everything the hull editor writes on the screen, section by section: the heading over the
// edit area, the buttons and each section editor's panel. Emitters are spelt right.
TEST_F(EditorsFixture, TheEditorsTextsSpellEmittersRight)
{
    GUI_HullEditor& mode = GetHullEditor();
    Navigation().SetMode(MODE_MAINMENU);
    Navigation().SetMode(MODE_HULLEDITOR);
    ASSERT_NE(mode.EditedHull(), nullptr);
    LibTextRenderer& text = GetTextRenderer();
    std::vector<std::string> headings;
    for (int section = 0; section < 6; ++section)
    {
        mode.SelectSection(section);
        LibTextRecorder recorder;
        text.SetRecorder(&recorder);
        mode.Render();
        text.SetRecorder(nullptr);
        ASSERT_FALSE(recorder.chunks.empty()) << section;
        headings.push_back(recorder.chunks.front()->text);
        for (const auto& chunk : recorder.chunks)
        {
            std::string lower = chunk->text;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_EQ(lower.find("emmit"), std::string::npos) << section << ": " << chunk->text;
        }
    }
    EXPECT_EQ(headings[GUI_HullEditor::Hulks], "Placing Hulk Emitters");
    EXPECT_EQ(headings[GUI_HullEditor::Slots], "Editing Modules");
    Navigation().SetMode(MODE_MAINMENU);
}

// The designer's step about choosing a hull to build on stays away from the hull editor's
// Load Hull; the designer's own hull picker still shows it.
TEST_F(EditorsFixture, TheHullEditorsPickerShowsNoDesignerTutorial)
{
    std::filesystem::remove(GUI_Tutorial::SeenFilePath());
    GUI_Tutorial& tutorial = GetTutorial();
    tutorial.Load();
    ASSERT_NE(tutorial.FindUnseenStep("HULLPICKER"), nullptr);
    Navigation().SetMode(MODE_MAINMENU);
    Navigation().SetMode(MODE_HULLEDITOR);
    MoveMouse(100, 43);
    PressLeft();
    GetHullEditor().LeftClick();
    ReleaseLeft();
    ASSERT_NE(GUI_HullPicker::Live(), nullptr) << "Load Hull opens the picker";
    EXPECT_FALSE(tutorial.WasSeen("HULLPICKER"));
    Navigation().SetMode(MODE_MAINMENU);
    EXPECT_EQ(GUI_HullPicker::Live(), nullptr);
    OpenHullPicker(false, nullptr);
    EXPECT_TRUE(tutorial.WasSeen("HULLPICKER"));
    GetWindowManager().DeleteAllWindows();
    tutorial.LeaveScreen();
    tutorial.ClearSteps();
}

class HullEditorScreenTest : public EditorsFixture
{
protected:
    void SetUp() override
    {
        EditorsFixture::SetUp();
        Navigation().SetMode(MODE_MAINMENU);
        Navigation().SetMode(MODE_HULLEDITOR);
    }
    void TearDown() override
    {
        Navigation().SetMode(MODE_MAINMENU);
        EditorsFixture::TearDown();
    }
    void ClickAt(int x, int y)
    {
        MoveMouse(x, y);
        PressLeft();
        GetHullEditor().LeftClick();
        ReleaseLeft();
    }
    void ClickCentre(const GUIRect& r) { ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    // Load Hull, at (32, 32, 232, 54).
    GUI_HullPicker* OpenLoadHull()
    {
        ClickAt(100, 43);
        return GUI_HullPicker::Live();
    }
    static GUI_ScrollingWindow* ScrollBarOf(const GUI_HullPicker& picker)
    {
        for (const auto& child : picker.ChildWindows())
        {
            if (auto* bar = dynamic_cast<GUI_ScrollingWindow*>(child.get()))
                return bar;
        }
        return nullptr;
    }
};

// Load Hull lists more hulls than it has rows; its scroll bar reaches the last one, which can
// be chosen and taken up.
TEST_F(HullEditorScreenTest, EveryHullIsReachableInLoadHull)
{
    GUI_HullPicker* picker = OpenLoadHull();
    ASSERT_NE(picker, nullptr);
    const std::vector<SIM_ShipHull*> hulls = picker->hulls;
    GUI_ScrollingWindow* bar = ScrollBarOf(*picker);
    ASSERT_NE(bar, nullptr) << "the list has a scroll bar";
    ASSERT_GT(hulls.size(), static_cast<std::size_t>(bar->visibleLines))
        << "the shipped hulls outnumber the rows";
    EXPECT_EQ(bar->maxFirstLine, static_cast<int>(hulls.size() - bar->visibleLines));
    Render();
    // The arrow keys scroll it a line.
    GetHullEditor().OnKey(keycode::Down);
    EXPECT_EQ(bar->firstLine, 1);
    GetHullEditor().OnKey(keycode::Up);
    EXPECT_EQ(bar->firstLine, 0);
    // Its down arrow, clicked, reaches the end.
    for (std::size_t i = 0; i < hulls.size() && bar->firstLine < bar->maxFirstLine; ++i)
        ClickCentre(bar->downButton->rect);
    ASSERT_EQ(bar->firstLine, bar->maxFirstLine);
    const int lastRow = static_cast<int>(hulls.size()) - 1 - bar->firstLine;
    EXPECT_LT(lastRow, static_cast<int>(bar->visibleLines));
    Render();
    ClickCentre(picker->StripRect(lastRow));
    ASSERT_EQ(picker->selected, hulls.back()) << hulls.back()->GetGuiName();
    ClickCentre(picker->okButton->rect);
    EXPECT_EQ(GUI_HullPicker::Live(), nullptr);
    EXPECT_EQ(GetHullEditor().EditedHull(), hulls.back());
}

// Save Hull with a light moved, then Load Hull on the same hull: the light is where it was
// saved, not where the hull file had it when the game started.
TEST_F(HullEditorScreenTest, LoadHullAfterSaveHullShowsTheChange)
{
    SIM_ShipHull& hull = LoadHullText("square.txt", kSquareHull);
    GUI_HullEditor& mode = GetHullEditor();
    mode.EditHull(&hull);
    mode.SelectSection(GUI_HullEditor::Lights);
    auto& lights = static_cast<GUI_LightEditor&>(mode.Editor(GUI_HullEditor::Lights));
    ASSERT_EQ(lights.lights.size(), 2u);
    lights.selected = lights.lights[0].get();
    const float before = lights.selected->x;
    for (int i = 0; i < 3; ++i)
        mode.OnKey(keycode::Right);
    const float moved = lights.selected->x;
    ASSERT_FLOAT_EQ(moved, std::trunc(before) + 3.0f);

    ClickAt(342, 43); // Save Hull
    ASSERT_NE(GUI_Message::Live(), nullptr);
    EXPECT_NE(testsupport::ReadFile(hull.GetFileName()).find("[runninglights]\n0 = 92.69,"),
              std::string::npos);
    mode.OnKey(keycode::Escape); // closes the message
    ASSERT_EQ(GUI_Message::Live(), nullptr);

    GUI_HullPicker* picker = OpenLoadHull();
    ASSERT_NE(picker, nullptr);
    picker->SelectHull(&hull);
    ClickCentre(picker->okButton->rect);
    ASSERT_EQ(mode.EditedHull(), &hull);
    ASSERT_EQ(lights.lights.size(), 2u);
    EXPECT_NEAR(lights.lights[0]->x, moved, 0.05f);
    EXPECT_NEAR(lights.lights[1]->x, 163.0f * 812.0f / 256.0f, 0.05f);
}

// Save Hull says how it went and where the hull is, in words that start where the message
// box starts.
TEST(HullEditorSaveMessageTest, SaysHowTheSaveWentAndWhere)
{
    GetStringTable().LoadSection("data/strings.ini", false);
    using R = HullFileWriter::Result;
    EXPECT_EQ(
        GUI_HullEditor::SaveMessage(R::Saved, "data/hulls/x/a.txt"),
        "The hull file was saved, and the game now uses the hull as saved: data/hulls/x/a.txt");
    EXPECT_EQ(GUI_HullEditor::SaveMessage(R::Unreadable, "b.txt"),
              "The hull file can no longer be read, so it was not replaced: b.txt");
    EXPECT_EQ(GUI_HullEditor::SaveMessage(R::WriteFailed, "c.txt").substr(0, 31),
              "The hull file could not be writ");
}
