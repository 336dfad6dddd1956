/*
 * Tests the custom scenario editor, from its slider arithmetic up to the deployment screen. Two
 * table-driven suites check plain conversions: map size to deployment zones, and slider position
 * to limits. The fixture tests drive the windows themselves: they open the editor, change sliders,
 * ticks or anomalies, save through the dialog or directly, then inspect the file, the reloaded
 * scenario or the message shown. They share the window manager, the navigation mode and the custom
 * scenario folder, and find the current windows through Live(). Loading a scenario rebuilds the
 * editor window, so a reference taken before a load must be fetched again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EditorsFixture.h"
#include "battle/SIM_BattleSession.h"
#include "battle/SIM_DeployedFleet.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "editors/CustomScenarioFiles.h"
#include "editors/GUI_AnomalyEditor.h"
#include "editors/GUI_AnomalyPicker.h"
#include "editors/GUI_AnomalyPickerStrip.h"
#include "editors/GUI_AnomalyStrip.h"
#include "editors/GUI_EditorOptions.h"
#include "editors/GUI_MapPicker.h"
#include "editors/GUI_MapPickerStrip.h"
#include "editors/GUI_ScenarioEditor.h"
#include "editors/GUI_ScenarioEditorWindow.h"
#include "engine/LibTextChunk.h"
#include "engine/LibTextRecorder.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "frontend/GUI_OptionsSlider.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CheckButton.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_SaveFileDialog.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

namespace
{
// One row of the zone table: the side of a square map and the two deployment zones it must give.
// The rectangles are written left, top, right, bottom.
struct ZoneCase
{
    int size;
    SIM_Scenario::Rect player;
    SIM_Scenario::Rect enemy;
};

// Compares all four edges exactly, without a tolerance, so a zone that rounds to the neighbouring
// unit fails the test.
bool Same(const SIM_Scenario::Rect& a, const SIM_Scenario::Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
} // namespace

class ScenarioZonesTest : public ::testing::TestWithParam<ZoneCase>
{
};

TEST_P(ScenarioZonesTest, FieldsComeFromTheMapSize)
{
    const ZoneCase& c = GetParam();
    SIM_Scenario scenario;
    CustomScenarioFiles::Values values;
    values.mapSize = c.size;
    values.backdrop = "backdrop_teal.jpg";
    // Nothing creates this path: Fill has to build the scenario from the values and the names it
    // is given, without needing the file.
    CustomScenarioFiles::Fill(scenario, "/x/arena.txt", "arena", values);
    EXPECT_TRUE(Same(scenario.playerDeployment, c.player));
    EXPECT_TRUE(Same(scenario.aiDeployment, c.enemy));
    EXPECT_FLOAT_EQ(scenario.mapsizex, static_cast<float>(c.size));
    EXPECT_FLOAT_EQ(scenario.mapsizey, static_cast<float>(c.size));
    // The icon's name is the backdrop's with "_icon" put before the extension, so
    // backdrop_teal.jpg gives backdrop_teal_icon.jpg.
    EXPECT_EQ(scenario.icon, "backdrop_teal_icon.jpg");
    EXPECT_EQ(scenario.gui_id, 1000);
    EXPECT_EQ(scenario.enemyrace, "federation");
    EXPECT_EQ(scenario.typeText, "SKIRMISH");
    EXPECT_TRUE(scenario.custom);
}

// Each zone is a side third of the map, kept 10 units from the outer edges, with fractions cut
// off. For 2000, a third is 666.67, so the player's zone ends at 666; two thirds is 1333.33, so
// the enemy's begins at 1333; the far edges lie at 2000 - 10 = 1990. The sizes 1024 and 4096 are
// not divisible by three either, so each row also checks the rounding.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ScenarioZonesTest,
    ::testing::Values(ZoneCase{2000, {10, 10, 666, 1990}, {1333, 10, 1990, 1990}},
                      ZoneCase{1024, {10, 10, 341, 1014}, {682, 10, 1014, 1014}},
                      ZoneCase{4096, {10, 10, 1365, 4086}, {2730, 10, 4086, 4086}}));

// One row of the slider table. The text in what selects the conversion to run, position is its
// input and value the whole number expected from it.
struct SliderCase
{
    const char* what;
    float position;
    int value;
};

class EditorOptionsMappingTest : public ::testing::TestWithParam<SliderCase>
{
};

TEST_P(EditorOptionsMappingTest, SliderPositionsGiveTheLimits)
{
    const SliderCase& c = GetParam();
    const std::string what = c.what;
    // Anything other than "costs" or "pilots" falls through to the map size, so a new kind of
    // slider needs its own branch here as well as its rows.
    const int got = what == "costs"    ? GUI_EditorOptions::CostFromPosition(c.position)
                    : what == "pilots" ? GUI_EditorOptions::PilotsFromPosition(c.position)
                                       : GUI_EditorOptions::SizeFromPosition(c.position);
    EXPECT_EQ(got, c.value) << c.what << " at " << c.position;
}

// Each range is linear between its ends. Costs run from 2000 to 100000 and are cut down to whole
// thousands: 0.5 gives 2000 + 0.5 * 98000 = 51000, while 0.49999 gives about 50999 and so 50000.
// Pilots run from 1 to 1000 and sizes from 1024 to 4096. The rows that call a ...Position function
// check the round trip, where a limit turned into a position must come back as the same limit.
INSTANTIATE_TEST_SUITE_P(
    Mappings, EditorOptionsMappingTest,
    ::testing::Values(SliderCase{"costs", 0.0f, 2000}, SliderCase{"costs", 0.5f, 51000},
                      SliderCase{"costs", 0.49999f, 50000}, SliderCase{"costs", 1.0f, 100000},
                      SliderCase{"pilots", 0.0f, 1},
                      // 500 maps to 0.5, which comes back as 500.5 and is cut to 500.
                      SliderCase{"pilots", GUI_EditorOptions::PilotPosition(500), 500},
                      SliderCase{"pilots", 1.0f, 1000}, SliderCase{"size", 0.0f, 1024},
                      SliderCase{"size", GUI_EditorOptions::SizePosition(2048.0f), 2048},
                      SliderCase{"size", 1.0f, 4096},
                      // Values outside the ranges put the slider at its end.
                      SliderCase{"costs", GUI_EditorOptions::CostPosition(0), 2000},
                      SliderCase{"pilots", GUI_EditorOptions::PilotPosition(2000), 1000},
                      SliderCase{"pilots", GUI_EditorOptions::PilotPosition(-5), 1},
                      SliderCase{"size", GUI_EditorOptions::SizePosition(9000.0f), 4096}));

// Supplies the steps the editor tests share. Keep in mind that the windows it hands out belong to
// the current editor mode and do not outlast a change of mode or a load.
class ScenarioEditorTest : public EditorsFixture
{
protected:
    GUI_ScenarioEditorWindow& OpenEditor()
    {
        // Passing through the main menu first makes a second call within one test enter the editor
        // anew, with a fresh scenario, instead of asking for the mode it is already in.
        Navigation().SetMode(MODE_MAINMENU);
        Navigation().SetMode(MODE_SCENARIOEDITOR);
        return *GUI_ScenarioEditorWindow::Live();
    }
    void TearDown() override
    {
        // The editor or deployment screen is left before the base fixture takes its own things
        // down, so the order of these two calls matters.
        Navigation().SetMode(MODE_MAINMENU);
        EditorsFixture::TearDown();
    }
    // Presses the editor's Save button as the player does; the box it opens, or null.
    GUI_SaveFileDialog* ClickSave()
    {
        // The click lands in the middle of the button's rectangle, so it goes through the same hit
        // testing as a mouse press. Tests that run the button's callback directly skip that part.
        const GUIRect& saveBox = GUI_ScenarioEditorWindow::Live()->saveButton->rect;
        Click((saveBox.left + saveBox.right) / 2, (saveBox.top + saveBox.bottom) / 2);
        return GUI_SaveFileDialog::Live();
    }
    // Gives the full path of a file in the custom scenario folder. The name is used as it is, so
    // callers write the ".txt" themselves.
    std::string Custom(const std::string& file) const
    {
        return CustomScenarioFiles::Folder() + "/" + file;
    }
};

TEST_F(ScenarioEditorTest, ANewScenarioStartsAtTheLowEnds)
{
    GUI_ScenarioEditorWindow& window = OpenEditor();
    EXPECT_EQ(window.scenario->name, "Custom Map");
    // These are the values at slider position 0, the same low ends that the mapping table above
    // expects.
    EXPECT_EQ(window.options->fleetCostLimit, 2000);
    EXPECT_EQ(window.options->pilotLimit, 1);
    EXPECT_EQ(window.options->mapSize, 1024);
    // Backdrop icons are not offered, and the first backdrop is chosen.
    for (const std::string& name : window.mapPicker->ListedNames())
        EXPECT_EQ(name.find("_icon"), std::string::npos) << name;
    EXPECT_EQ(window.mapPicker->GetSelectedBackdrop(), window.mapPicker->names.front());
}

// Every backdrop's name ends inside its row, short of the list's scroll bar.
TEST_F(ScenarioEditorTest, BackdropNamesStayLeftOfTheScrollBar)
{
    GUI_ScenarioEditorWindow& window = OpenEditor();
    GUI_MapPicker& picker = *window.mapPicker;
    ASSERT_FALSE(picker.rows.empty());
    LibTextRenderer& text = GetTextRenderer();
    // Widths are measured in the font set here, so it has to be chosen before the loop; with
    // another font the comparison would say nothing about the rows on screen.
    text.SetFont("zekton16.dds", 16.0f);
    bool cut = false;
    for (const GUI_MapPickerStrip* row : picker.rows)
    {
        // The width is taken from the name as the row shows it, which may be shortened, and not
        // from the full backdrop name.
        const std::string shown = row->ShownName();
        const int right =
            row->rect.left + GUI_MapPickerStrip::kTextInset + text.GetTextWidth(shown);
        EXPECT_LE(right, row->rect.right - 2) << row->name;
        EXPECT_LT(right, picker.scroll->rect.left) << row->name;
        cut = cut || shown != row->name;
    }
    // Without at least one shortened name the loop would pass even if rows never shortened
    // anything, so the test insists that the case occurs.
    EXPECT_TRUE(cut) << "the shipped names include one too long for its row";
    Render();
}

TEST_F(ScenarioEditorTest, SavingKeepsNamesInsideTheFolder)
{
    GUI_ScenarioEditorWindow& window = OpenEditor();
    // The middle of the size range is 1024 + 0.5 * 3072 = 2560. That gives the mapsizex expected
    // below, and a player zone ending at 2560 / 3 = 853 and at 2560 - 10 = 2550.
    window.options->size->value = 0.5f;
    ASSERT_TRUE(SaveCustomScenarioAs("arena"));
    const std::string path = Custom("arena.txt");
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string text = testsupport::ReadFile(path);
    EXPECT_NE(text.find("name = arena\n"), std::string::npos);
    EXPECT_NE(text.find("guiname = arena\n"), std::string::npos);
    EXPECT_NE(text.find("mapsizex = 2560.0000\n"), std::string::npos);
    EXPECT_NE(text.find("player_deployment = 10,10,853,2550\n"), std::string::npos);
    // Only a lower case ".txt" counts as the extension. "arena.TXT" is taken as a plain name and
    // gets ".txt" added, which makes a second file beside arena.txt.
    ASSERT_TRUE(SaveCustomScenarioAs("arena.TXT"));
    EXPECT_TRUE(std::filesystem::exists(Custom("arena.TXT.txt")));
    // Counting the folder's entries before and after the refused names catches a file written
    // under any name, which looking for particular files would miss.
    const auto before =
        std::distance(std::filesystem::directory_iterator(CustomScenarioFiles::Folder()),
                      std::filesystem::directory_iterator());
    // These cover both kinds of path separator, the two dot directories, a colon, a leading dot, a
    // control character and the empty name. Each must be refused before anything is written.
    for (const char* bad : {"a/b", "..", ".", "x:y", "a\\b", ".hidden", "tab\tname", ""})
        EXPECT_FALSE(SaveCustomScenarioAs(bad)) << bad;
    // A name of 65 characters is over the length limit and is refused like the others.
    EXPECT_FALSE(SaveCustomScenarioAs(std::string(65, 'n')));
    const auto after =
        std::distance(std::filesystem::directory_iterator(CustomScenarioFiles::Folder()),
                      std::filesystem::directory_iterator());
    EXPECT_EQ(before, after);
    // The count above sees only the scenario folder itself, so this looks for a file that would
    // have landed in the home directory.
    EXPECT_FALSE(std::filesystem::exists(home_ / "b.txt"));
}

// SAVE through its dialog tells the player where the scenario went.
TEST_F(ScenarioEditorTest, SaveSaysWhereTheScenarioWent)
{
    GUI_ScenarioEditorWindow& window = OpenEditor();
    window.saveButton->callback(window.saveButton->userData);
    GUI_SaveFileDialog* dialog = GUI_SaveFileDialog::Live();
    ASSERT_NE(dialog, nullptr);
    dialog->nameField->SetText("arena");
    // Stands for pressing the dialog's own save button; it works on the dialog that is open, so
    // the name must be in the field before this call.
    OnSaveFileClicked(0);
    ASSERT_TRUE(std::filesystem::exists(Custom("arena.txt")));
    ASSERT_NE(GUI_Message::Live(), nullptr);
    EXPECT_EQ(GUI_Message::Live()->text,
              GetString("CUSTOM_SCENARIO_SAVED") + " " + NoBreakSpaces(Custom("arena.txt")));
    // Guards the comparison above: if the string table gave back the bare key, both sides would
    // still match, and the player would read the key.
    EXPECT_NE(GetString("CUSTOM_SCENARIO_SAVED"), "CUSTOM_SCENARIO_SAVED");
}

// The save box proposes myscenario.txt; as in the designer's box, the first click into the
// field selects the proposal and the name the player types replaces it.
TEST_F(ScenarioEditorTest, TypingIntoTheSaveBoxReplacesTheProposal)
{
    OpenEditor();
    GUI_SaveFileDialog* dialog = ClickSave();
    ASSERT_NE(dialog, nullptr);
    GUI_TextEditWindow& field = *dialog->nameField;
    EXPECT_EQ(field.GetText(), "myscenario.txt");
    // The click both gives the field the focus and selects the proposal. Without the selection the
    // typed letters would be added to it, giving the name that the last check rules out.
    Click((field.rect.left + field.rect.right) / 2, (field.rect.top + field.rect.bottom) / 2);
    ASSERT_TRUE(field.focused);
    guitest::TypeInto(field, "Dust Belt");
    EXPECT_EQ(field.GetText(), "Dust Belt");
    const GUIRect& save = dialog->saveButton->rect;
    Click((save.left + save.right) / 2, (save.top + save.bottom) / 2);
    EXPECT_TRUE(std::filesystem::exists(Custom("Dust Belt.txt")));
    EXPECT_FALSE(std::filesystem::exists(Custom("myscenario.txtDust Belt.txt")));
}

// A new scenario is offered myscenario.txt; one loaded from a file is offered that file's name
// again, so saving it keeps it where it came from.
TEST_F(ScenarioEditorTest, TheSaveBoxProposesTheLoadedScenariosName)
{
    OpenEditor();
    ASSERT_TRUE(SaveCustomScenarioAs("Dust Belt"));
    // Opens the save box, reads the proposed name and closes the box again, so that each call sees
    // a newly opened one. If no box opens it returns a text that no comparison here expects, so
    // the test fails with a readable reason.
    const auto proposal = [this]() -> std::string
    {
        GUI_SaveFileDialog* dialog = ClickSave();
        if (dialog == nullptr)
            return "(no save box)";
        const std::string shown = dialog->nameField->GetText();
        GetWindowManager().CloseTopDialog();
        // The closed dialog has to be really gone before the next call, since ClickSave looks for
        // the live one.
        GetWindowManager().DeletePendingWindows();
        return shown;
    };
    // Saving did not load anything, and this starts a new scenario, so the first proposal must be
    // the default name although a saved file already exists.
    OpenEditor();
    EXPECT_EQ(proposal(), "myscenario.txt");
    ASSERT_TRUE(LoadCustomScenario(Custom("Dust Belt.txt")));
    EXPECT_EQ(proposal(), "Dust Belt.txt");
    // Saved back under the proposal, it replaces its own file once the player says yes.
    GUI_ScenarioEditorWindow& window = *GUI_ScenarioEditorWindow::Live();
    window.saveButton->callback(window.saveButton->userData);
    ASSERT_NE(GUI_SaveFileDialog::Live(), nullptr);
    const GUIRect& save = GUI_SaveFileDialog::Live()->saveButton->rect;
    Click((save.left + save.right) / 2, (save.top + save.bottom) / 2);
    ASSERT_NE(GUI_ConfirmDialog::Live(), nullptr);
    const GUIRect& yes = GUI_ConfirmDialog::Live()->yesButton->rect;
    Click((yes.left + yes.right) / 2, (yes.top + yes.bottom) / 2);
    EXPECT_FALSE(std::filesystem::exists(Custom("myscenario.txt")));
    // The proposal already ends in ".txt", so saving under it must not add the extension again.
    EXPECT_FALSE(std::filesystem::exists(Custom("Dust Belt.txt.txt")));
    EXPECT_NE(testsupport::ReadFile(Custom("Dust Belt.txt")).find("name = Dust Belt\n"),
              std::string::npos);
}

// The saved message names the file with its whole path; the message box wraps the path at its
// separators, so no line ends inside a folder's or the file's name.
TEST_F(ScenarioEditorTest, TheSavedMessageWrapsThePathAtItsSeparators)
{
    GUI_ScenarioEditorWindow& window = OpenEditor();
    window.saveButton->callback(window.saveButton->userData);
    ASSERT_NE(GUI_SaveFileDialog::Live(), nullptr);
    // The space in this name is the point of the test: a wrapper that broke at every space could
    // end a line inside "Dust Belt".
    GUI_SaveFileDialog::Live()->nameField->SetText("Dust Belt");
    OnSaveFileClicked(0);
    GUI_Message* message = GUI_Message::Live();
    ASSERT_NE(message, nullptr);
    const std::string path = Custom("Dust Belt.txt");
    const std::string& shown = message->text;
    ASSERT_GE(shown.size(), path.size());
    // The path is the last part of the message, so its start is found by counting back from the
    // end. This relies on the protected spaces taking as many bytes as the plain ones they
    // replace.
    const std::size_t pathStart = shown.size() - path.size();

    LibTextRenderer& text = GetTextRenderer();
    LibTextRecorder recorder;
    // The recorder collects the chunks of text as the message draws them, which shows where the
    // lines really broke. It is a local object, so it must be detached again before the test goes
    // on.
    text.SetRecorder(&recorder);
    message->Draw();
    text.SetRecorder(nullptr);
    const float textLeft = static_cast<float>(message->clientRect.left + 10);
    std::vector<std::string> lines;
    for (const auto& chunk : recorder.chunks)
    {
        // Keeps only the chunks that start at the message text's left margin inside the client
        // area, leaving out text drawn elsewhere, such as a caption or a button's label.
        if (chunk->x == textLeft && chunk->y >= static_cast<float>(message->clientRect.top))
            lines.push_back(chunk->text);
    }
    ASSERT_GE(lines.size(), 2u);
    // The lines make up the text, broken at a space of the sentence or after a separator.
    std::size_t at = 0;
    // Walks through the message with at as the position reached so far; every line must match the
    // text from there, so nothing is lost, repeated or reordered between lines.
    int breaksInPath = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        ASSERT_EQ(shown.compare(at, lines[i].size(), lines[i]), 0) << lines[i];
        at += lines[i].size();
        if (i + 1 == lines.size())
            break;
        // In the sentence, the space at a break is not part of either line, so it is checked and
        // stepped over: if a line ends at 14, shown[14] is the space and the next line starts at
        // 15. In the path nothing is dropped, and the character before the break must be the
        // separator.
        if (at < pathStart)
        {
            ASSERT_EQ(shown[at], ' ') << lines[i];
            ++at;
            continue;
        }
        ++breaksInPath;
        EXPECT_EQ(shown[at - 1], '/') << "a line ends inside a name: " << lines[i];
    }
    EXPECT_EQ(at, shown.size());
    // If the path happened to fit on one line, the separator check would never run, so at least
    // one break inside it is required.
    EXPECT_GE(breaksInPath, 1) << "the path is longer than a line";
}

// The editor writes a name ending in ".txt" as it is, so the proposed myscenario.txt and a
// typed arena.txt name the files they replace: the player is asked first, and "no" keeps them.
TEST_F(ScenarioEditorTest, SaveAsksBeforeReplacingAnExistingScenario)
{
    // Each row gives a file that exists, the name typed, and whether the question must appear.
    // "arena" asks because it becomes arena.txt; "arena.TXT" does not, because it becomes
    // arena.TXT.txt, a different file.
    struct Case
    {
        const char* existing;
        const char* typed; // null: the proposed name
        bool asked;
    } cases[] = {
        {"myscenario.txt", nullptr, true}, {"arena.txt", "arena.txt", true},
        {"arena.txt", "arena", true},      {"arena.txt", "other.txt", false},
        {"arena.txt", "arena.TXT", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.existing) + " / " + (c.typed ? c.typed : "proposed"));
        // Each case starts without windows and with only its own file in the folder, so no dialog
        // or saved scenario from the previous case can answer for this one.
        GetWindowManager().DeleteAllWindows();
        std::filesystem::remove_all(CustomScenarioFiles::Folder());
        std::filesystem::create_directories(CustomScenarioFiles::Folder());
        // The content is a marker that no saved scenario would consist of, so reading it back
        // proves that the file was not touched.
        testsupport::WriteFile(Custom(c.existing), "kept\n");
        GUI_ScenarioEditorWindow& window = OpenEditor();
        window.saveButton->callback(window.saveButton->userData);
        GUI_SaveFileDialog* dialog = GUI_SaveFileDialog::Live();
        ASSERT_NE(dialog, nullptr);
        if (c.typed != nullptr)
            dialog->nameField->SetText(c.typed);
        const GUIRect& save = dialog->saveButton->rect;
        Click((save.left + save.right) / 2, (save.top + save.bottom) / 2);
        GUI_ConfirmDialog* question = GUI_ConfirmDialog::Live();
        EXPECT_EQ(question != nullptr, c.asked);
        if (question == nullptr)
        {
            EXPECT_EQ(testsupport::ReadFile(Custom(c.existing)), "kept\n");
            continue;
        }
        // The file must be unchanged while the question is still open, not only after the answer.
        EXPECT_EQ(testsupport::ReadFile(Custom(c.existing)), "kept\n");
        const GUIRect& no = question->noButton->rect;
        Click((no.left + no.right) / 2, (no.top + no.bottom) / 2);
        EXPECT_EQ(testsupport::ReadFile(Custom(c.existing)), "kept\n");
        // The same dialog must still be there, not a new one: the next click uses the button
        // rectangle taken from it earlier.
        ASSERT_EQ(GUI_SaveFileDialog::Live(), dialog) << "no keeps the dialog open";
        Click((save.left + save.right) / 2, (save.top + save.bottom) / 2);
        ASSERT_NE(GUI_ConfirmDialog::Live(), nullptr);
        const GUIRect& yes = GUI_ConfirmDialog::Live()->yesButton->rect;
        Click((yes.left + yes.right) / 2, (yes.top + yes.bottom) / 2);
        // A scenario written by the editor contains its type line, so finding it shows that the
        // marker was replaced.
        EXPECT_NE(testsupport::ReadFile(Custom(c.existing)).find("type = SKIRMISH"),
                  std::string::npos);
    }
}

TEST_F(ScenarioEditorTest, ASavedScenarioLoadsBackWithItsAnomalies)
{
    GUI_ScenarioEditorWindow& window = OpenEditor();
    window.options->costs->value = 0.5f;
    window.options->stars->ticked = true;
    window.anomalies->AddAnomaly(SIM_Anomaly("SHIELD_STRENGTH_MULTIPLIER", 0.25f, true));
    window.anomalies->AddAnomaly(SIM_Anomaly("CLOAK_INOPERABLE", 0.0f, false));
    // The module's name is unknown on purpose: a supply limit must survive saving and loading even
    // when it names no existing module.
    window.scenario->AddSupplyLimit("no_such_module", 2);
    ASSERT_TRUE(SaveCustomScenarioAs("arena"));
    const SIM_Scenario* saved = window.scenario;
    // The window is rebuilt on a new scenario read from the file.
    ASSERT_TRUE(LoadCustomScenario(Custom("arena.txt")));
    // The old window reference is not used past the load; everything below is read from the window
    // that is live now.
    GUI_ScenarioEditorWindow& loaded = *GUI_ScenarioEditorWindow::Live();
    ASSERT_NE(loaded.scenario, saved);
    EXPECT_TRUE(loaded.scenario->custom);
    EXPECT_EQ(loaded.options->fleetCostLimit, 51000);
    EXPECT_TRUE(loaded.options->stars->ticked);
    ASSERT_EQ(loaded.scenario->anomalies.size(), 2u);
    EXPECT_FLOAT_EQ(loaded.scenario->anomalies[0]->value, 0.25f);
    EXPECT_EQ(loaded.scenario->GetSupplyLimit("no_such_module"), 2);
}

TEST_F(ScenarioEditorTest, ABrokenCustomScenarioIsRefusedWithAMessage)
{
    OpenEditor();
    // The file is well formed apart from an anomaly kind the game does not know, so it is the kind
    // that makes the load fail.
    testsupport::WriteFile(Custom("odd.txt"),
                           "[config]\nname = odd\nmapsizex = 2000\nmapsizey = 2000\n\n"
                           "[variables]\nGRAVITY_WELL,1.00\n\n");
    SIM_Scenario* before = GUI_ScenarioEditorWindow::Live()->scenario;
    EXPECT_FALSE(LoadCustomScenario(Custom("odd.txt")));
    EXPECT_FALSE(LoadCustomScenario(Custom("missing.txt")));
    // Both refusals, the unknown kind and the absent file, must leave the editor on the scenario
    // it had.
    EXPECT_EQ(GUI_ScenarioEditorWindow::Live()->scenario, before);
    std::string error;
    EXPECT_EQ(CustomScenarioFiles::Load(Custom("odd.txt"), error), nullptr);
    // The error names the offending entry, so the player can find it in the file.
    EXPECT_NE(error.find("GRAVITY_WELL"), std::string::npos);
}

TEST_F(ScenarioEditorTest, ThePickerOffersMissingMultipliersFirst)
{
    GUI_ScenarioEditorWindow& window = OpenEditor();
    window.anomalies->AddAnomaly(SIM_Anomaly("ENGINE_SPEED_MULTIPLIER", 0.5f, true));
    window.anomalies->AddAnomaly(SIM_Anomaly("FIGHTERS_INOPERABLE", 0.0f, false));
    GUI_AnomalyPicker* picker = OpenAnomalyPicker(window.scenario);
    std::vector<std::string> kinds;
    for (const auto& prototype : picker->prototypes)
        kinds.push_back(prototype->type);
    // The two kinds already in the scenario are left out, and the remaining multipliers come
    // before the kinds that have no value to set.
    EXPECT_EQ(kinds, (std::vector<std::string>{
                         "SHIELD_STRENGTH_MULTIPLIER", "WEAPON_RANGE_MULTIPLIER",
                         "ENGINES_REQUIRED", "SHIELDS_INOPERABLE", "CRUISERS_INOPERABLE",
                         "CLOAK_INOPERABLE", "TRACTOR_INOPERABLE", "REPAIR_INOPERABLE"}));
    ASSERT_FALSE(picker->rows.empty());
    GUI_AnomalyPickerStrip& first = *picker->rows.front();
    ASSERT_NE(first.slider, nullptr);
    first.slider->value = 0.5f;
    first.UpdatePercent();
    EXPECT_EQ(first.percent, "50%");
    // The slider moves without UpdatePercent, so the label still says 50% while 0.25 is what gets
    // added: the value comes from the slider, not from the label.
    first.slider->value = 0.25f;
    // The callback expects its row as an integer made from the row's address, and here it is
    // called the way the button would call it.
    first.addButton->callback(reinterpret_cast<intptr_t>(&first));
    ASSERT_EQ(window.scenario->anomalies.size(), 3u);
    EXPECT_EQ(window.scenario->anomalies[2]->type, "SHIELD_STRENGTH_MULTIPLIER");
    EXPECT_FLOAT_EQ(window.scenario->anomalies[2]->value, 0.25f);
    // Removing a kind makes the picker offer it again.
    window.anomalies->RemoveAnomaly(window.scenario->anomalies[0].get());
    GUI_AnomalyPicker* again = OpenAnomalyPicker(window.scenario);
    // The returned kind leads the list again, ahead of the weapon range multiplier that was never
    // added, so the order does not depend on when a kind was removed.
    EXPECT_EQ(again->prototypes.front()->type, "ENGINE_SPEED_MULTIPLIER");
}

// A multiplier at the picker's first 100% would leave the battle as it is: it cannot be
// added until its slider moves, and the panel refuses it too.
TEST_F(ScenarioEditorTest, AnAnomalyThatChangesNothingIsNotAdded)
{
    GUI_ScenarioEditorWindow& window = OpenEditor();
    GUI_AnomalyPicker* picker = OpenAnomalyPicker(window.scenario);
    ASSERT_FALSE(picker->rows.empty());
    GUI_AnomalyPickerStrip& first = *picker->rows.front();
    ASSERT_NE(first.slider, nullptr);
    first.UpdatePercent();
    EXPECT_EQ(first.percent, "100% - no change");
    EXPECT_FALSE(first.addButton->enabled);
    // Calling the callback directly goes past the disabled button, so this shows that the add step
    // itself refuses as well.
    first.addButton->callback(reinterpret_cast<intptr_t>(&first));
    EXPECT_TRUE(window.scenario->anomalies.empty());
    EXPECT_EQ(GUI_AnomalyPicker::Live(), picker) << "the picker stays open";
    window.anomalies->AddAnomaly(SIM_Anomaly("WEAPON_RANGE_MULTIPLIER", 1.0f, true));
    EXPECT_TRUE(window.scenario->anomalies.empty());

    first.slider->value = 0.75f;
    first.UpdatePercent();
    EXPECT_EQ(first.percent, "75%");
    EXPECT_TRUE(first.addButton->enabled);
    first.addButton->callback(reinterpret_cast<intptr_t>(&first));
    ASSERT_EQ(window.scenario->anomalies.size(), 1u);
    EXPECT_FLOAT_EQ(window.scenario->anomalies[0]->value, 0.75f);
    // The description speaks of the change, not the factor: 0.75 leaves three quarters, which is a
    // loss of 25 percent.
    EXPECT_NE(window.scenario->anomalies[0]->GetDescription().find("25 percent"),
              std::string::npos);
}

// Each row is as tall as its description: the text ends inside its row, rows do not
// overlap, and the last ends above the Add button.
TEST_F(ScenarioEditorTest, AnomalyRowsHoldTheirWholeDescription)
{
    GUI_ScenarioEditorWindow& window = OpenEditor();
    window.anomalies->AddAnomaly(SIM_Anomaly("SHIELD_STRENGTH_MULTIPLIER", 0.75f, true));
    window.anomalies->AddAnomaly(SIM_Anomaly("SHIELDS_INOPERABLE", 0.0f, false));
    window.anomalies->AddAnomaly(SIM_Anomaly("ENGINE_SPEED_MULTIPLIER", 0.5f, true));
    const auto& rows = window.anomalies->rows;
    ASSERT_FALSE(rows.empty());
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    // The first description runs over more than one line.
    const float oneLine = text.GetWrappedTextHeight(
        "x", GUI_AnomalyStrip::TextWidth(rows.front()->rect.right - rows.front()->rect.left));
    ASSERT_GT(text.GetWrappedTextHeight(
                  rows.front()->description,
                  GUI_AnomalyStrip::TextWidth(rows.front()->rect.right - rows.front()->rect.left)),
              oneLine)
        << rows.front()->description;
    // Starts at the panel's own top, so the first row is held to the same rule as the others: no
    // row may begin above the end of the one before it.
    int previousBottom = window.anomalies->rect.top;
    for (GUI_AnomalyStrip* row : rows)
    {
        const int width = row->rect.right - row->rect.left;
        const float needed =
            text.GetWrappedTextHeight(row->description, GUI_AnomalyStrip::TextWidth(width));
        // The text starts a pixel above the inner box (2 in) and must end inside it.
        EXPECT_LE(row->rect.top + 1 + needed, row->rect.bottom - 2) << row->description;
        EXPECT_GE(row->rect.top, previousBottom);
        previousBottom = row->rect.bottom;
    }
    EXPECT_LE(previousBottom, window.anomalies->rect.bottom - GUI_AnomalyEditor::kRowsBottomRoom);
    EXPECT_GT(rows.front()->rect.bottom - rows.front()->rect.top, GUI_AnomalyStrip::kMinHeight)
        << "the shield strength's description needs more than one line's row";
    Render();
}

TEST_F(ScenarioEditorTest, EscapeClosesThePickerAndKeepsTheEditor)
{
    GUI_ScenarioEditorWindow& window = OpenEditor();
    OpenAnomalyPicker(window.scenario);
    // Key 1 is the keyboard scan code of Escape.
    GetScenarioEditor().OnKey(1);
    // Closing only takes full effect once the pending windows are deleted, so Live() is checked
    // after this.
    GetWindowManager().DeletePendingWindows();
    EXPECT_EQ(GUI_AnomalyPicker::Live(), nullptr);
    EXPECT_NE(GUI_ScenarioEditorWindow::Live(), nullptr);
    EXPECT_EQ(Navigation().GetModeId(), MODE_SCENARIOEDITOR);
}

// A key goes to the focused field first; Escape then closes the dialog in front (here the save
// box whose name field holds the focus), and a second one leaves the editor.
TEST_F(ScenarioEditorTest, EscapeFromTheFocusedSaveBoxClosesItThenLeavesTheEditor)
{
    OpenEditor();
    GUI_SaveFileDialog* dialog = ClickSave();
    ASSERT_NE(dialog, nullptr);
    GUI_TextEditWindow& field = *dialog->nameField;
    Click((field.rect.left + field.rect.right) / 2, (field.rect.top + field.rect.bottom) / 2);
    ASSERT_TRUE(field.focused);
    ASSERT_EQ(GetScenarioEditor().keyboardFocus, &field);
    // A letter is typed into the field and closes nothing (30 is A; the proposal is selected).
    GetScenarioEditor().OnKey(30);
    EXPECT_EQ(field.GetText(), "a");
    GetScenarioEditor().OnKey(1);
    GetWindowManager().DeletePendingWindows();
    EXPECT_EQ(GUI_SaveFileDialog::Live(), nullptr);
    // The field disappears with its dialog, so the focus must be cleared too; otherwise the next
    // key would go to a window that no longer exists.
    EXPECT_EQ(GetScenarioEditor().keyboardFocus, nullptr);
    EXPECT_NE(GUI_ScenarioEditorWindow::Live(), nullptr);
    EXPECT_EQ(Navigation().GetModeId(), MODE_SCENARIOEDITOR);
    GetScenarioEditor().OnKey(1);
    EXPECT_EQ(Navigation().GetModeId(), MODE_MAINMENU);
}

// A custom scenario carries no enemy fleet; FIGHT on it once opened a battle that was won
// the moment it began. It is refused, and so is any battle whose enemy file is missing.
TEST_F(ScenarioEditorTest, ADeployedCustomScenarioIsNeverAFreeWin)
{
    GUI_ScenarioEditorWindow& window = OpenEditor();
    // Limits wide enough that only the missing enemy stands in the way.
    window.options->costs->value = 1.0f;
    window.options->pilots->value = 1.0f;
    // DEPLOY's steps without its screen transition, which would draw this run's textures.
    ASSERT_TRUE(SaveCustomScenarioAs("arena"));
    ASSERT_TRUE(LoadCustomScenario(Custom("arena.txt")));
    GUI_DeploymentGUI& screen = GetDeploymentGUI();
    screen.SetScenario(GUI_ScenarioEditorWindow::Live()->scenario);
    Navigation().SetMode(MODE_DEPLOYMENT);
    ASSERT_EQ(Navigation().GetModeId(), MODE_DEPLOYMENT);
    EXPECT_TRUE(screen.GetScenario()->custom);
    // Takes the first player design that has a hull and fits the cost limit; which one it is does
    // not matter, as the fleet needs just one ship.
    SIM_ShipDesign* design = nullptr;
    for (SIM_ShipDesign* candidate : SIM_ShipDesign::AllDesigns.Items())
    {
        if (candidate->playerDesign && candidate->hull != nullptr &&
            candidate->cost <= screen.GetScenario()->fleetcostlimit)
        {
            design = candidate;
            break;
        }
    }
    ASSERT_NE(design, nullptr);
    screen.AddShip(design, 0.0f, 0.0f);
    // Clears the shared drag state after adding the ship, so that no icon counts as being dragged
    // during the steps that follow.
    GUI_DeploymentIcon::Dragged() = nullptr;
    ASSERT_EQ(screen.PlayerFleet()->Ships().size(), 1u);

    // FIGHT says why, and pressing it tells the player instead of opening a battle.
    GUI_ButtonText& fight = screen.GetButton(GUI_DeploymentGUI::FIGHT);
    EXPECT_EQ(fight.Tooltip()->lines.front(), GetString("GUI_DEPLOYMENT_FIGHT_CUSTOMCHALLENGE"));
    // The button stays enabled although the battle cannot start, because pressing it is how the
    // player gets the reason.
    ASSERT_TRUE(fight.enabled);
    fight.callback(fight.userData);
    EXPECT_FALSE(GetBattleSession().Fighting());
    ASSERT_NE(GUI_Message::Live(), nullptr);
    EXPECT_EQ(GUI_Message::Live()->text, GetString("GUI_DEPLOYMENT_FIGHT_CUSTOMCHALLENGE"));
    GetWindowManager().DeleteWindow(GUI_Message::Live());

    struct Refusal
    {
        bool custom;
        const char* text;
    };
    // The same missing enemy is tried with both settings of custom, since the flag decides which
    // text the player reads, not whether the battle is refused.
    for (const Refusal& refusal : {Refusal{true, "GUI_DEPLOYMENT_FIGHT_CUSTOMCHALLENGE"},
                                   Refusal{false, "DEPLOYMENT_NO_ENEMY_TEXT"}})
    {
        screen.GetScenario()->custom = refusal.custom;
        EXPECT_FALSE(screen.HasEnemyToFight());
        // Called directly, past the button, to show that starting a battle makes its own check and
        // leaves the player on the deployment screen.
        screen.StartBattle();
        EXPECT_FALSE(GetBattleSession().Fighting()) << refusal.text;
        EXPECT_EQ(Navigation().GetModeId(), MODE_DEPLOYMENT) << refusal.text;
        ASSERT_NE(GUI_Message::Live(), nullptr) << refusal.text;
        EXPECT_EQ(GUI_Message::Live()->text, GetString(refusal.text));
        // The message is removed before the next round, so that round must produce its own and
        // cannot pass on this one.
        GetWindowManager().DeleteWindow(GUI_Message::Live());
        GetWindowManager().DeletePendingWindows();
    }
}
