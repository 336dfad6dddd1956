#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DesignerFixture.h"
#include "app/SIM_Options.h"
#include "app/UserFolderService.h"
#include "data/SIM_Race.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextChunk.h"
#include "engine/LibTextRecorder.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_DataItem.h"
#include "fleet/GUI_DesignLoader.h"
#include "fleet/GUI_HullPicker.h"
#include "fleet/GUI_ModuleDetails.h"
#include "fleet/GUI_ModulePicker.h"
#include "fleet/GUI_ShipBlueprint.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "fleet/GUI_ShipDesignSummary.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_SaveFileDialog.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_TimedNotice.h"
#include "gui/GUI_WindowManager.h"

namespace
{
// The designer driven by the mouse as a player would.
class ShipDesignGUITest : public DesignerFixture
{
protected:
    // The designer entered from the main menu, every hull unlocked, the hull picker open.
    GUI_HullPicker* OpenPickerOnUnlockedHulls()
    {
        GUI_ShipDesignGUI& designer = GetShipDesignGUI();
        designer.enteredFrom = DesignerEntry::MainMenu;
        designer.Activate();
        for (SIM_ShipHull* hull : SIM_ShipHull::AllHulls.Items())
            hull->GetUnlockable().SetLocked(false);
        return OpenHullPicker(true);
    }
    // The designer open on its design, saved as Alpha, Bravo and Charlie; the ships folder.
    std::string SaveThreeDesigns()
    {
        GUI_ShipDesignGUI& designer = GetShipDesignGUI();
        designer.Activate();
        EXPECT_NE(designer.CurrentDesign(), nullptr);
        for (const char* name : {"Alpha", "Bravo", "Charlie"})
            GUI_ShipDesignSummary::SaveDesignAs(name);
        return UserFolders().GetDirectory(USERFOLDER_SHIPS);
    }
};

} // namespace

TEST_F(ShipDesignGUITest, DragFromPickerFollowsFitRuleAndUpdatesTotals)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.enteredFrom = DesignerEntry::MainMenu;
    designer.Activate();
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    ASSERT_NE(designer.Blueprint(), nullptr);
    SIM_ShipDesign& design = *designer.CurrentDesign();
    // The copy is private: the registered design with that file is another object.
    EXPECT_NE(SIM_ShipDesign::GetDesignByFile(design.filePath), &design);

    // Empty the blueprint with right clicks, as a player clears a design.
    DesignBlueprintSlots& slots = designer.Blueprint()->Slots();
    for (const auto& slot : slots.Slots())
    {
        RightClick(static_cast<int>(slot.centreX), static_cast<int>(slot.centreY));
    }
    EXPECT_TRUE(design.slots.empty());
    EXPECT_TRUE(designer.modified);

    ASSERT_NE(GUI_ModulePicker::Live(), nullptr);
    GUI_ModulePicker::Live()->SelectTab(ModulePickerTab::All);
    const auto offered = GUI_ModulePicker::OfferedModules(design, ModulePickerTab::All);
    ASSERT_FALSE(offered.empty());
    const auto standardSlot = EmptySlot(slots, SIM_SlotType::STANDARD);
    ASSERT_TRUE(standardSlot);
    const auto& target = slots.Slots()[*standardSlot];

    // Press each of the first picker icons and release it over the standard slot: turret
    // modules are refused there, the others are placed.
    auto* picker =
        dynamic_cast<GUI_ModulePicker*>(GUI_BaseElement::FindByName("SHIPDESIGN_MODULEPICKER"));
    ASSERT_NE(picker, nullptr);
    const int gridLeft =
        picker->clientRect.left + (picker->clientRect.right - picker->clientRect.left - 372) / 2;
    const int gridTop = picker->clientRect.top + 34;
    bool sawRefusal = false, sawPlacement = false;
    for (std::size_t k = 0; k < std::min<std::size_t>(offered.size(), 6); ++k)
    {
        if (offered[k]->GetUnlockable().IsLocked())
        {
            continue;
        }
        slots.SetModule(*standardSlot, nullptr);
        designer.refusalNotice.Show("");
        MoveMouse(gridLeft + 62 * static_cast<int>(k) + 31, gridTop + 31);
        PressLeft();
        ASSERT_TRUE(GetWindowManager().OnLeftClick());
        DesignerFrame();
        MoveMouse(static_cast<int>(target.centreX), static_cast<int>(target.centreY));
        DesignerFrame();
        ReleaseLeft();
        DesignerFrame();
        const bool turret = offered[k]->slotType == SIM_SlotType::TURRET;
        EXPECT_EQ(target.module, turret ? nullptr : offered[k]) << offered[k]->name;
        // A refusal says why, naming the module; a placement says nothing.
        EXPECT_EQ(designer.refusalNotice.Text().find(offered[k]->guiname) != std::string::npos,
                  turret)
            << designer.refusalNotice.Text();
        sawRefusal = sawRefusal || turret;
        sawPlacement = sawPlacement || !turret;
    }
    EXPECT_TRUE(sawPlacement);
    if (target.module != nullptr)
    {
        ASSERT_EQ(design.slots.size(), 1u);
        EXPECT_EQ(design.slots[0].moduleType, target.module);
    }

    // A frame to look at: blueprint with the placed module and its tooltip, picker, summary.
    MoveMouse(static_cast<int>(target.centreX), static_cast<int>(target.centreY));
    DesignerFrame();
    KeepShot("designer.bmp", "VELTRANE_KEEP_DESIGNER_SHOT");

    // Leaving the designer hides a refusal still showing: no other screen's tutorial steps
    // keep clear of a band that is no longer drawn.
    designer.refusalNotice.Show("Refused");
    DesignerFrame();
    EXPECT_EQ(GUI_TimedNotice::ShownBands().size(), 1u);
    designer.Deactivate();
    EXPECT_TRUE(GUI_TimedNotice::ShownBands().empty());
}

TEST_F(ShipDesignGUITest, SaveChecksNameAsksForLowerCasedFileAndShowsFreshCopy)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.Activate();
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    designer.modified = true;
    const std::string ships = UserFolders().GetDirectory(USERFOLDER_SHIPS);

    GUI_ShipDesignSummary::OpenSaveDialog(0);
    GUI_SaveFileDialog* dialog = GUI_SaveFileDialog::Live();
    ASSERT_NE(dialog, nullptr);
    // An unsafe name: a message, and the dialog stays.
    dialog->nameField->SetText("../escape");
    GUI_ShipDesignSummary::OnSaveDialogSave(0);
    EXPECT_EQ(GUI_SaveFileDialog::Live(), dialog);
    EXPECT_FALSE(std::filesystem::exists(ships + "/../escape.txt"));
    ASSERT_NE(GUI_Message::Live(), nullptr);
    GetWindowManager().DeleteWindow(GUI_Message::Live());

    dialog->nameField->SetText("My Frigate");
    GUI_ShipDesignSummary::OnSaveDialogSave(0);
    EXPECT_EQ(GUI_SaveFileDialog::Live(), nullptr);
    ASSERT_TRUE(std::filesystem::exists(ships + "/my frigate.txt"));
    SIM_ShipDesign* shown = designer.CurrentDesign();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name, "my frigate");
    EXPECT_EQ(shown->guiname, "My Frigate");
    EXPECT_FALSE(designer.modified);
    const SIM_ShipDesign* registered = SIM_ShipDesign::GetDesignByFile(ships + "/my frigate.txt");
    ASSERT_NE(registered, nullptr);
    EXPECT_NE(registered, shown) << "the designer edits a private copy";

    // The same name in capitals writes the same file: the question is asked first.
    const std::string before = testsupport::ReadFile(ships + "/my frigate.txt");
    GUI_ShipDesignSummary::OpenSaveDialog(0);
    ASSERT_NE(GUI_SaveFileDialog::Live(), nullptr);
    GUI_SaveFileDialog::Live()->nameField->SetText("MY FRIGATE");
    GUI_ShipDesignSummary::OnSaveDialogSave(0);
    ASSERT_NE(GUI_ConfirmDialog::Live(), nullptr);
    EXPECT_EQ(testsupport::ReadFile(ships + "/my frigate.txt"), before);
    OnConfirmYes(0);
    EXPECT_EQ(GUI_SaveFileDialog::Live(), nullptr);
    EXPECT_NE(testsupport::ReadFile(ships + "/my frigate.txt"), before);
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    EXPECT_EQ(designer.CurrentDesign()->guiname, "MY FRIGATE");
}

TEST_F(ShipDesignGUITest, HullPickerSelectsFirstUnlockedHullAndOkChangesTheHull)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.enteredFrom = DesignerEntry::MainMenu;
    designer.Activate();
    ASSERT_NE(designer.CurrentDesign(), nullptr);

    // Every hull locked: nothing is selected and OK does nothing.
    for (SIM_ShipHull* hull : SIM_ShipHull::AllHulls.Items())
        hull->GetUnlockable().SetLocked(true);
    SIM_ShipHull* before = designer.CurrentDesign()->hull;
    GUI_HullPicker* picker = OpenHullPicker(true);
    ASSERT_NE(picker, nullptr);
    ASSERT_FALSE(picker->hulls.empty());
    EXPECT_EQ(picker->selected, nullptr);
    EXPECT_FALSE(picker->okButton->enabled);
    GUI_HullPicker::OnOk(0);
    EXPECT_EQ(designer.CurrentDesign()->hull, before);

    // The first hull locked: the next one is selected; a click on the locked one is ignored.
    for (SIM_ShipHull* hull : SIM_ShipHull::AllHulls.Items())
        hull->GetUnlockable().SetLocked(false);
    picker = OpenHullPicker(true);
    ASSERT_GE(picker->hulls.size(), 2u);
    picker->hulls[0]->GetUnlockable().SetLocked(true);
    picker = OpenHullPicker(true);
    EXPECT_EQ(picker->selected, picker->hulls[1]);
    Click(picker->rect.left + 16 + 20, picker->rect.top + 46 + 10);
    EXPECT_EQ(picker->selected, picker->hulls[1]);
    EXPECT_TRUE(picker->okButton->enabled);

    MoveMouse(10, 10);
    DesignerFrame();
    KeepShot("hullpicker.bmp", "VELTRANE_KEEP_HULLPICKER_SHOT");

    SIM_ShipHull* chosen = picker->selected;
    GUI_HullPicker::OnOk(0);
    EXPECT_EQ(GUI_HullPicker::Live(), nullptr);
    EXPECT_EQ(designer.CurrentDesign()->hull, chosen);
    EXPECT_TRUE(designer.CurrentDesign()->slots.empty());
    EXPECT_TRUE(designer.modified);
    EXPECT_EQ(designer.Blueprint()->Slots().Slots().size(), chosen->slots.size());
    // The empty hull is a new design: it no longer carries the old design's name.
    EXPECT_EQ(designer.CurrentDesign()->guiname, chosen->GetGuiName());
}

namespace
{
// Every text the designer's frame draws, the tooltips included.
std::vector<std::string> DrawnTexts(const std::function<void()>& frame)
{
    LibTextRenderer& text = GetTextRenderer();
    LibTextRecorder recorder;
    text.SetRecorder(&recorder);
    frame();
    text.SetRecorder(nullptr);
    std::vector<std::string> drawn;
    for (const auto& chunk : recorder.chunks)
        drawn.push_back(chunk->text);
    return drawn;
}

bool Has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}
} // namespace

// Beside the hull's picture, one row a figure of the selected hull: under the mouse a row
// shows its tooltip. Below them the bonuses' title and three bonuses; a hull with more has a
// scroll bar beside them, which the wheel turns over the panel (the list stays).
TEST_F(ShipDesignGUITest, HullDataRowsHaveTooltipsAndShowThreeBonusesAtATime)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    GUI_HullPicker* picker = OpenPickerOnUnlockedHulls();
    ASSERT_NE(picker, nullptr);
    const auto many =
        std::find_if(picker->hulls.begin(), picker->hulls.end(),
                     [](const SIM_ShipHull* hull) { return hull->bonuses.size() > 3; });
    ASSERT_NE(many, picker->hulls.end()) << "the starter hulls include one with four bonuses";
    SIM_ShipHull& hull = **many;
    picker->SelectHull(&hull);
    const auto bonus = [&hull](std::size_t i)
    { return SIM_ShipHull::GetBonusDescription(hull.bonuses[i]); };
    const std::string cost = GetString("HULLPICKER_COST");
    // The data rows stand 310 px right of the list's left edge, 20 px below the panel's top.
    const int rowX = picker->clientRect.left + 340;
    const int costY = picker->clientRect.top + 30;

    // What the picker itself draws (the designer's own panels show the design's hull).
    MoveMouse(10, 10);
    DesignerFrame();
    std::vector<std::string> drawn = DrawnTexts([&] { picker->Draw(); });
    EXPECT_TRUE(Has(drawn, cost));
    EXPECT_TRUE(Has(drawn, FormatText("%.2f", hull.cost)));
    EXPECT_TRUE(Has(drawn, GetString("HULLPICKER_BONUSES_TITLE")));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Has(drawn, bonus(i))) << i;
    EXPECT_FALSE(Has(drawn, bonus(3))) << "only three bonuses at a time";

    // The wheel over the panel shows the next three; the hull stays selected.
    MoveMouse(rowX, picker->clientRect.top + 180);
    Frame();
    designer.WheelDown();
    DesignerFrame();
    drawn = DrawnTexts([&] { picker->Draw(); });
    EXPECT_FALSE(Has(drawn, bonus(0)));
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_TRUE(Has(drawn, bonus(i))) << i;
    EXPECT_EQ(picker->selected, &hull);

    // The mouse resting on the cost row brings its tooltip.
    MoveMouse(rowX, costY);
    for (int i = 0; i < 12; ++i)
        DesignerFrame();
    drawn = DrawnTexts([&] { DesignerFrame(); });
    // A tooltip wraps its text over lines of its own.
    std::string shown;
    for (const std::string& line : drawn)
    {
        // A wrapped line keeps the blank it broke at.
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos)
            shown += " " + line.substr(first, line.find_last_not_of(' ') - first + 1);
    }
    EXPECT_NE(shown.find(GetString("HULLPICKER_COST_TOOLTIP")), std::string::npos) << shown;
    KeepShot("hulldata.bmp", "VELTRANE_KEEP_HULLDATA_SHOT");
}

// The save box proposes the design's name; the first click into its field selects the
// proposal, so the name the player types replaces it instead of being added to it.
TEST_F(ShipDesignGUITest, SaveBoxProposesTheNameAndTheTypedNameReplacesIt)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.Activate();
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    const std::string proposed = designer.CurrentDesign()->guiname;
    ASSERT_FALSE(proposed.empty());
    const std::string ships = UserFolders().GetDirectory(USERFOLDER_SHIPS);

    GUI_ShipDesignSummary::OpenSaveDialog(0);
    GUI_SaveFileDialog* dialog = GUI_SaveFileDialog::Live();
    ASSERT_NE(dialog, nullptr);
    GUI_TextEditWindow& field = *dialog->nameField;
    EXPECT_EQ(field.GetText(), proposed);

    // Click into the field and type as a player does, Shift for the capitals.
    Click((field.rect.left + field.rect.right) / 2, (field.rect.top + field.rect.bottom) / 2);
    EXPECT_TRUE(field.focused);
    guitest::TypeInto(field, "Test Heron 1");
    EXPECT_EQ(field.GetText(), "Test Heron 1");
    GUI_ShipDesignSummary::OnSaveDialogSave(0);
    EXPECT_EQ(GUI_SaveFileDialog::Live(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(ships + "/test heron 1.txt"));
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    EXPECT_EQ(designer.CurrentDesign()->guiname, "Test Heron 1");
}

TEST_F(ShipDesignGUITest, TheDesignerOpensOnlyOnADesignOfAHullAndRaceThePlayerHas)
{
    // Every race but the chosen one still for sale, and one of its hulls too.
    const std::string chosen = GetOptions().GetChosenRaceName();
    for (SIM_Race* race : SIM_Race::AllRaces.Items())
        race->GetUnlockable().SetLocked(race->name != chosen);
    SIM_ShipHull* lockedHull = nullptr;
    for (SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
        if (design->playerDesign && design->hull != nullptr && design->hull->racename == chosen)
            lockedHull = design->hull;
    ASSERT_NE(lockedHull, nullptr);
    lockedHull->GetUnlockable().SetLocked(true);

    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    for (const DesignerEntry from : {DesignerEntry::MainMenu, DesignerEntry::Deployment})
    {
        // The pick is random: enough openings to meet every design many times over.
        for (int i = 0; i < 40; ++i)
        {
            designer.enteredFrom = from;
            designer.Activate();
            const SIM_ShipDesign* shown = designer.CurrentDesign();
            ASSERT_NE(shown, nullptr);
            ASSERT_NE(shown->hull, nullptr);
            EXPECT_EQ(shown->hull->racename, chosen) << shown->guiname;
            EXPECT_NE(shown->hull, lockedHull) << shown->guiname;
            designer.Deactivate();
        }
    }
    for (SIM_Race* race : SIM_Race::AllRaces.Items())
        race->GetUnlockable().SetLocked(false);
    lockedHull->GetUnlockable().SetLocked(false);
}

// With every race open to the player, the designer still opens on a design of the race he
// flies, whichever screen he comes from (in a campaign, the campaign's race is that race).
TEST_F(ShipDesignGUITest, TheDesignerOpensOnThePlayersRaceWhateverTheWayIn)
{
    for (SIM_Race* race : SIM_Race::AllRaces.Items())
        race->GetUnlockable().SetLocked(false);
    const std::string before = GetOptions().GetChosenRaceName();
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    for (const char* chosen : {"federation", "korrath"})
    {
        GetOptions().SetChosenRace(SIM_Race::GetRace(chosen, true), chosen);
        for (const DesignerEntry from :
             {DesignerEntry::MainMenu, DesignerEntry::Deployment, DesignerEntry::Campaign})
        {
            // The pick is random: enough openings that another race would have shown.
            for (int i = 0; i < 20; ++i)
            {
                designer.enteredFrom = from;
                designer.Activate();
                const SIM_ShipDesign* shown = designer.CurrentDesign();
                ASSERT_NE(shown, nullptr);
                ASSERT_NE(shown->hull, nullptr);
                EXPECT_EQ(shown->hull->racename, chosen)
                    << shown->guiname << " from entry " << static_cast<int>(from);
                designer.Deactivate();
            }
        }
    }
    GetOptions().SetChosenRace(SIM_Race::GetRace(before, false), before);
}

TEST_F(ShipDesignGUITest, LoaderListsSortsOpensAndDeletesOnlyThePlayersFiles)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.Activate();
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    GUI_ShipDesignSummary::SaveDesignAs("Alpha");
    const std::string ships = UserFolders().GetDirectory(USERFOLDER_SHIPS);
    ASSERT_TRUE(std::filesystem::exists(ships + "/alpha.txt"));

    GUI_DesignLoader* loader = OpenDesignLoader({"data/sampleships/*.txt", ships + "/*.txt"});
    ASSERT_NE(loader, nullptr);
    ASSERT_GE(loader->rows.size(), 2u);
    int alpha = -1, sample = -1;
    for (std::size_t i = 0; i < loader->rows.size(); ++i)
    {
        const auto& row = loader->rows[i];
        if (row.design->filePath == ships + "/alpha.txt")
            alpha = static_cast<int>(i);
        else if (row.design->filePath.rfind("data/sampleships/", 0) == 0)
            sample = static_cast<int>(i);
        EXPECT_EQ(row.deletable, static_cast<int>(i) == alpha) << row.design->filePath;
    }
    ASSERT_GE(alpha, 0);
    ASSERT_GE(sample, 0);

    // Name is already the key: the first press reverses the file order.
    const auto firstBefore = loader->rows.front().design;
    GUI_DesignLoader::OnSortButton(0);
    EXPECT_EQ(loader->rows.back().design, firstBefore);

    // A sample design cannot be deleted, even when asked directly.
    loader->Fill();
    loader->selected = sample;
    const std::string samplePath = loader->rows[static_cast<std::size_t>(sample)].design->filePath;
    EXPECT_FALSE(loader->DeleteSelected());
    EXPECT_TRUE(std::filesystem::exists(samplePath));

    loader->selected = alpha;
    const SIM_ShipDesign* alphaDesign = loader->rows[static_cast<std::size_t>(alpha)].design;
    EXPECT_TRUE(loader->DeleteSelected());
    EXPECT_FALSE(std::filesystem::exists(ships + "/alpha.txt"));
    // The design goes with its file: nothing offers a design whose file is gone.
    EXPECT_FALSE(SIM_ShipDesign::AllDesigns.Contains(alphaDesign));
    for (const auto& row : loader->rows)
        EXPECT_NE(row.design->filePath, ships + "/alpha.txt");

    // Open shows a private copy of the chosen design.
    MoveMouse(10, 10);
    DesignerFrame();
    KeepShot("loader.bmp", "VELTRANE_KEEP_LOADER_SHOT");
    loader->selected = 0;
    const SIM_ShipDesign* chosen = loader->rows.front().design;
    GUI_DesignLoader::OnOpen(0);
    EXPECT_EQ(GUI_DesignLoader::Live(), nullptr);
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    EXPECT_NE(designer.CurrentDesign(), chosen);
    EXPECT_EQ(designer.CurrentDesign()->filePath, chosen->filePath);
    EXPECT_FALSE(designer.modified);
}

// Sorting only reorders the rows: the design the player picked stays picked wherever its row
// moves, and Open shows that design.
TEST_F(ShipDesignGUITest, SortingKeepsThePickedDesignForOpen)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    const std::string ships = SaveThreeDesigns();
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    // The name button sorts by the key already chosen: it reverses the rows.
    for (const int picked : {0, 1, 2})
    {
        SCOPED_TRACE(picked);
        GUI_DesignLoader* loader = OpenDesignLoader({ships + "/*.txt"});
        ASSERT_NE(loader, nullptr);
        ASSERT_EQ(loader->rows.size(), 3u);
        const GUIRect client = loader->clientRect;
        MoveMouse(10, 10);
        DesignerFrame();
        ASSERT_TRUE(Click(client.left + 40, client.top + 26 + 24 * picked + 11));
        ASSERT_EQ(loader->selected, picked);
        const SIM_ShipDesign* chosen = loader->rows[static_cast<std::size_t>(picked)].design;
        ASSERT_TRUE(Click(client.left + 100, client.top + 12));
        ASSERT_EQ(loader->rows[static_cast<std::size_t>(2 - picked)].design, chosen)
            << "the rows are reversed";
        EXPECT_EQ(loader->selected, 2 - picked);
        DesignerFrame();
        ASSERT_TRUE(Click(client.right - 60, client.bottom + 19));
        DesignerFrame();
        EXPECT_EQ(GUI_DesignLoader::Live(), nullptr);
        ASSERT_NE(designer.CurrentDesign(), nullptr);
        EXPECT_EQ(designer.CurrentDesign()->filePath, chosen->filePath);
    }
}

TEST_F(ShipDesignGUITest, LoaderGrowsWithItsRowsAndScrollsToTheOnesBelow)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.Activate();
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    const std::string ships = UserFolders().GetDirectory(USERFOLDER_SHIPS);

    // One design: the smallest dialog, every row in view, nothing to scroll.
    GUI_ShipDesignSummary::SaveDesignAs("Only One");
    GUI_DesignLoader* loader = OpenDesignLoader({ships + "/*.txt"});
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(loader->rows.size(), 1u);
    EXPECT_EQ(loader->rect.bottom - loader->rect.top, 304);
    EXPECT_EQ(loader->ScrollBar().maxFirstLine, 0);

    // Forty designs on a 768-pixel screen: as many rows as fit, the rest scroll.
    for (int i = 1; i < 40; ++i)
        GUI_ShipDesignSummary::SaveDesignAs("Design " + std::to_string(100 + i));
    loader = OpenDesignLoader({ships + "/*.txt"});
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(loader->rows.size(), 40u);
    EXPECT_LE(loader->rect.bottom, 768 - 50);
    const int visible = loader->VisibleRows();
    ASSERT_GT(visible, 10);
    ASSERT_LT(visible, 40);
    MoveMouse(10, 10);
    DesignerFrame();
    EXPECT_EQ(loader->ScrollBar().maxFirstLine, 40 - visible);

    // The wheel brings the last row into view, and a click on the first row shown picks it.
    for (int i = 0; i < 60; ++i)
        loader->OnWheelDown();
    EXPECT_EQ(loader->ScrollBar().firstLine, 40 - visible);
    DesignerFrame();
    const int x = loader->clientRect.left + 40;
    const int y = loader->clientRect.top + 26 + 5;
    EXPECT_TRUE(Click(x, y));
    EXPECT_EQ(loader->selected, 40 - visible);
    const SIM_ShipDesign* chosen = loader->rows[static_cast<std::size_t>(loader->selected)].design;
    GUI_DesignLoader::OnOpen(0);
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    EXPECT_EQ(designer.CurrentDesign()->filePath, chosen->filePath);
}

// The row under the mouse lights as the chosen row does, and coming onto another row sounds
// once; the name box under the rows names the chosen design beside its caption.
TEST_F(ShipDesignGUITest, LoaderLightsTheRowUnderTheMouseAndNamesTheChosenDesign)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    const std::string ships = SaveThreeDesigns();
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    GUI_DesignLoader* loader = OpenDesignLoader({ships + "/*.txt"});
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(loader->rows.size(), 3u);
    ASSERT_EQ(loader->selected, 0);
    const GUIRect client = loader->clientRect;
    // Between the name and the class columns, where no text is drawn.
    const int blankX = client.left + 290;
    const auto rowY = [&](int row) { return client.top + 26 + 24 * row + 11; };
    // The interface sounds held paused, so that each one played stays counted until stopped.
    platform::AudioChannelGroup& sounds =
        GetSoundManager().GetBank(GUI_SoundManager::kInterfaceBank).ChannelGroup();
    sounds.SetPaused(true);
    struct Resume
    {
        platform::AudioChannelGroup& group;
        ~Resume() { group.SetPaused(false); }
    } resume{sounds};
    const auto hover = [&](int x, int y)
    {
        StopSounds();
        MoveMouse(x, y);
        DesignerFrame();
    };

    // Away from the rows only the chosen one is lit.
    hover(client.left + 10, loader->rect.top + 10);
    EXPECT_EQ(loader->hoveredRow, -1);
    // The box's texture shades a little from row to row: lit is near the chosen row's look.
    const int chosen = Brightness(Pixel(blankX, rowY(0)));
    const int unlit = Brightness(Pixel(blankX, rowY(1)));
    ASSERT_GT(chosen, unlit + 30);
    const auto lit = [&](int row) { return Brightness(Pixel(blankX, rowY(row))) > unlit + 15; };
    EXPECT_FALSE(lit(2));

    // Onto the second row: it lights like the chosen one, the third stays dark, one sound.
    hover(client.left + 40, rowY(1));
    EXPECT_EQ(loader->hoveredRow, 1);
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_TRUE(lit(1));
    EXPECT_NEAR(Brightness(Pixel(blankX, rowY(1))), chosen, 6);
    EXPECT_FALSE(lit(2));
    // Along the same row, or resting on it: no further sound.
    hover(client.left + 400, rowY(1) + 5);
    EXPECT_EQ(ClickSounds(), 0);
    DesignerFrame();
    EXPECT_EQ(ClickSounds(), 0);
    // Each row entered sounds once.
    for (const int row : {2, 1, 0})
    {
        SCOPED_TRACE(row);
        hover(client.left + 40, rowY(row));
        EXPECT_EQ(loader->hoveredRow, row);
        EXPECT_EQ(ClickSounds(), 1);
    }
    hover(client.left + 10, loader->rect.top + 10);
    EXPECT_FALSE(lit(1)) << "the light goes with the mouse";
    EXPECT_TRUE(lit(0)) << "the chosen row stays lit";

    // The name box: its caption and the chosen design's name, also after another choice.
    for (const int row : {0, 2})
    {
        SCOPED_TRACE(row);
        if (row != loader->selected)
        {
            ASSERT_TRUE(Click(client.left + 40, rowY(row)));
        }
        ASSERT_EQ(loader->selected, row);
        LibTextRenderer& text = GetTextRenderer();
        LibTextRecorder recorder;
        text.SetRecorder(&recorder);
        DesignerFrame();
        text.SetRecorder(nullptr);
        const auto drawnAt = [&](const std::string& shown, int x, int y)
        {
            return std::any_of(recorder.chunks.begin(), recorder.chunks.end(),
                               [&](const auto& chunk)
                               {
                                   return chunk->text == shown &&
                                          chunk->x == static_cast<float>(x) &&
                                          chunk->y == static_cast<float>(y);
                               });
        };
        const GUIRect box = loader->nameBox;
        EXPECT_EQ(box.top, client.bottom + 6);
        EXPECT_EQ(box.left, client.left + 100);
        EXPECT_TRUE(drawnAt(GetString("FILEOPEN_FILENAME"), client.left + 10, box.top));
        const std::string& name = loader->rows[static_cast<std::size_t>(row)].design->guiname;
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(drawnAt(name, box.left + 10, box.top)) << name;
        // The box is filled dark grey, the name reads on it.
        EXPECT_EQ(Pixel(box.right - 4, box.top + 2), 0xFF202020u);
    }
    GUI_DesignLoader::OnOpen(0);
}

TEST_F(ShipDesignGUITest, LockedHullNamesStopShortOfTheirPadlock)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.enteredFrom = DesignerEntry::MainMenu;
    designer.Activate();
    for (SIM_ShipHull* hull : SIM_ShipHull::AllHulls.Items())
        hull->GetUnlockable().SetLocked(true);
    GUI_HullPicker* picker = OpenHullPicker(true);
    ASSERT_NE(picker, nullptr);
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    const GUIRect strip = picker->StripRect(0);
    bool sawLongName = false;
    for (const SIM_ShipHull* hull : picker->hulls)
    {
        const std::string& name = hull->GetGuiName();
        for (const bool locked : {false, true})
        {
            const GUI_HullPicker::StripLook look =
                GUI_HullPicker::LookOfStrip(strip, name, locked, text);
            const float end = look.captionX + static_cast<float>(text.GetTextWidth(look.caption));
            EXPECT_LE(end, static_cast<float>(strip.right)) << name;
            if (!locked)
                continue;
            EXPECT_LT(end, look.lockX - GUI_HullPicker::kLockSide / 2.0f) << name;
            EXPECT_GT(look.lockX - GUI_HullPicker::kLockSide / 2.0f, look.captionX) << name;
            if (look.caption != name)
            {
                // A cut name keeps its start and says it was cut.
                ASSERT_GE(look.caption.size(), 3u) << name;
                EXPECT_EQ(look.caption.substr(look.caption.size() - 3), "...");
                EXPECT_EQ(name.rfind(look.caption.substr(0, look.caption.size() - 3), 0), 0u);
            }
        }
        sawLongName = sawLongName || name == "Mountain Dreadnought";
    }
    EXPECT_TRUE(sawLongName) << "the starter hulls include the long name that overlapped";

    // The padlock itself is drawn at the end of a locked row, in the list's grey text colour
    // nowhere under it.
    MoveMouse(10, 10);
    DesignerFrame();
    const GUI_HullPicker::StripLook first =
        GUI_HullPicker::LookOfStrip(strip, picker->hulls.front()->GetGuiName(), true, text);
    const uint32_t padlock = Pixel(static_cast<int>(first.lockX), static_cast<int>(first.lockY));
    const uint32_t plainStrip = Pixel(strip.right - 3, static_cast<int>(first.lockY));
    EXPECT_NE(padlock, plainStrip) << "a padlock is drawn on a locked row";
    KeepShot("lockedhulls.bmp", "VELTRANE_KEEP_LOCKEDHULLS_SHOT");
}

namespace
{
// A registered design whose hull is of that class and race ("" for any race), or null.
const SIM_ShipDesign* DesignOf(SIM_ShipClass sizeClass, const std::string& race,
                               const std::string& notRace = "")
{
    for (const SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
    {
        if (design->filePath.empty() || design->hull == nullptr ||
            design->hull->GetClass() != sizeClass || design->slots.empty())
            continue;
        const std::string& own = design->hull->GetRaceName();
        if ((race.empty() || own == race) && (notRace.empty() || own != notRace))
            return design;
    }
    return nullptr;
}
} // namespace

TEST_F(ShipDesignGUITest, ModuleDetailsFollowADesignLoadedOrAHullChanged)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.enteredFrom = DesignerEntry::MainMenu;
    designer.Activate();
    GUI_ModuleDetails* details = GUI_ModuleDetails::Live();
    ASSERT_NE(details, nullptr);

    // A turret weapon is drawn in its hull race's look; loading a cruiser of another race keeps
    // the module on show but draws it for the new race.
    const SIM_ShipDesign* first = DesignOf(SIM_ShipClass::CRUISER, "");
    ASSERT_NE(first, nullptr);
    const std::string firstRace = first->hull->GetRaceName();
    const SIM_ShipDesign* other = DesignOf(SIM_ShipClass::CRUISER, "", firstRace);
    ASSERT_NE(other, nullptr) << "the starter designs have cruisers of two races";
    designer.SetDesign(first);
    SIM_ShipModuleType* cannon = SIM_ShipModuleType::GetModuleType("cruiser_cannon", false);
    ASSERT_NE(cannon, nullptr);
    details->SetModule(*cannon);
    ASSERT_NE(cannon->GetIconForDesign(first), cannon->GetIconForDesign(other));
    EXPECT_EQ(GetTextureName(details->Icon().texture),
              cannon->GetIconForDesign(designer.CurrentDesign()));

    // As the loader's Open does.
    designer.SetDesign(other);
    ASSERT_EQ(designer.CurrentDesign()->filePath, other->filePath);
    EXPECT_EQ(details->Module(), cannon);
    EXPECT_EQ(GetTextureName(details->Icon().texture),
              cannon->GetIconForDesign(designer.CurrentDesign()));

    // A fighter cannot carry the cruiser's cannon: the details show the fighter's first module.
    const SIM_ShipDesign* fighter = DesignOf(SIM_ShipClass::FIGHTER, "");
    ASSERT_NE(fighter, nullptr);
    designer.SetDesign(fighter);
    ASSERT_NE(details->Module(), nullptr);
    EXPECT_EQ(details->Module(), designer.CurrentDesign()->slots.front().moduleType);
    EXPECT_EQ(details->Module()->size, SIM_ShipClass::FIGHTER);
    for (const GUI_DataItem* row : details->Rows())
        EXPECT_EQ(row->moduleType, details->Module());

    // A bare frigate hull shows the first module the picker offers for it, never the crew
    // quarters of a cruiser.
    const SIM_ShipDesign* frigate = DesignOf(SIM_ShipClass::FRIGATE, "");
    ASSERT_NE(frigate, nullptr);
    designer.ChangeHull(frigate->hull);
    ASSERT_TRUE(designer.CurrentDesign()->slots.empty());
    const auto offered =
        GUI_ModulePicker::OfferedModules(*designer.CurrentDesign(), ModulePickerTab::All);
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(details->Module(), offered.front());
    EXPECT_EQ(details->Module()->size, SIM_ShipClass::FRIGATE);
}

TEST_F(ShipDesignGUITest, AfterASaveTheBlueprintEditsTheFreshCopyNeverTheRegisteredDesign)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.Activate();
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    GUI_ShipDesignSummary::SaveDesignAs("Kept Apart");
    const std::string path = UserFolders().GetDirectory(USERFOLDER_SHIPS) + "/kept apart.txt";
    const SIM_ShipDesign* registered = SIM_ShipDesign::GetDesignByFile(path);
    ASSERT_NE(registered, nullptr);
    SIM_ShipDesign* shown = designer.CurrentDesign();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(designer.Blueprint(), nullptr);
    EXPECT_EQ(designer.Blueprint()->Design(), shown);
    EXPECT_NE(shown, registered);
    const std::size_t before = registered->slots.size();

    // Emptying the blueprint changes the copy only.
    DesignBlueprintSlots& slots = designer.Blueprint()->Slots();
    for (std::size_t i = 0; i < slots.Slots().size(); ++i)
        slots.SetModule(i, nullptr);
    designer.OnBlueprintChanged();
    EXPECT_TRUE(shown->slots.empty());
    EXPECT_EQ(registered->slots.size(), before);
    EXPECT_GT(before, 0u);
}

namespace
{
// Clicks at the end of the field's text and takes the whole text away with Backspace.
void ClearByHand(GUI_TextEditWindow& field, const std::function<bool(int, int)>& click)
{
    ASSERT_TRUE(click(field.rect.right - 4, (field.rect.top + field.rect.bottom) / 2));
    ASSERT_TRUE(field.focused);
    for (std::size_t i = field.GetText().size(); i > 0; --i)
        field.HandleKey(GUI_TextEditWindow::kKeyBackspace, false);
    ASSERT_EQ(field.GetText(), "");
}
} // namespace

// The summary's entry shows the design's name; what the player types there is the name the
// design is saved under (the save box proposes it), listed under in the loader and shown
// under again when loaded.
TEST_F(ShipDesignGUITest, TheNameTypedInTheSummaryIsTheNameSavedListedAndLoaded)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.Activate();
    GUI_ShipDesignSummary* summary = GUI_ShipDesignSummary::Live();
    ASSERT_NE(summary, nullptr);
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    GUI_TextEditWindow& entry = *summary->nameEntry;
    const std::string first = designer.CurrentDesign()->guiname;
    EXPECT_EQ(entry.GetText(), first);
    // The entry right of its caption, below the title bar.
    const GUIRect client = summary->clientRect;
    EXPECT_EQ(client.top, summary->rect.top + 46);
    EXPECT_EQ(entry.rect.left, client.left + 150);
    EXPECT_EQ(entry.rect.top, client.top + 6);
    EXPECT_EQ(entry.rect.right, client.right - 110);
    EXPECT_EQ(entry.rect.bottom, client.top + 28);
    const std::string title = GetString("SHIP_DESIGN_SUMMARY_TITLE");
    EXPECT_NE(title, "SHIP_DESIGN_SUMMARY_TITLE") << "the title has a text";
    MoveMouse(10, 10);
    std::vector<std::string> drawn = DrawnTexts([&] { DesignerFrame(); });
    EXPECT_TRUE(Has(drawn, title));
    EXPECT_TRUE(Has(drawn, first));
    EXPECT_TRUE(Has(drawn, GetString("SHIP_DESIGN_DESIGNNAME")));

    ClearByHand(entry, [this](int x, int y) { return Click(x, y); });
    guitest::TypeInto(entry, "Night Heron");
    // A change on the blueprint takes the typed name into the design.
    designer.OnBlueprintChanged();
    EXPECT_EQ(designer.CurrentDesign()->guiname, "Night Heron");
    EXPECT_EQ(designer.CurrentDesign()->name, "Night Heron");
    EXPECT_EQ(entry.GetText(), "Night Heron");

    GUI_ShipDesignSummary::OnSaveButton(0);
    if (GUI_ConfirmDialog::Live() != nullptr)
        OnConfirmYes(0); // empty slots
    GUI_SaveFileDialog* dialog = GUI_SaveFileDialog::Live();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->nameField->GetText(), "Night Heron");
    const GUIRect save = dialog->saveButton->rect;
    EXPECT_TRUE(Click((save.left + save.right) / 2, (save.top + save.bottom) / 2));
    EXPECT_EQ(GUI_SaveFileDialog::Live(), nullptr);
    const std::string ships = UserFolders().GetDirectory(USERFOLDER_SHIPS);
    const std::string file = ships + "/night heron.txt";
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    EXPECT_EQ(designer.CurrentDesign()->guiname, "Night Heron");
    EXPECT_EQ(designer.CurrentDesign()->name, "night heron");
    EXPECT_EQ(entry.GetText(), "Night Heron");

    // Listed under the typed name; after another design, loading it shows that name again.
    GUI_DesignLoader* loader = OpenDesignLoader({"data/sampleships/*.txt", ships + "/*.txt"});
    ASSERT_NE(loader, nullptr);
    int typed = -1, other = -1;
    for (std::size_t i = 0; i < loader->rows.size(); ++i)
    {
        if (loader->rows[i].name == "Night Heron")
            typed = static_cast<int>(i);
        else if (other < 0)
            other = static_cast<int>(i);
    }
    ASSERT_GE(typed, 0);
    ASSERT_GE(other, 0);
    EXPECT_EQ(loader->rows[static_cast<std::size_t>(typed)].design->filePath, file);
    loader->selected = other;
    GUI_DesignLoader::OnOpen(0);
    EXPECT_NE(entry.GetText(), "Night Heron");
    loader = OpenDesignLoader({"data/sampleships/*.txt", ships + "/*.txt"});
    loader->selected = typed;
    GUI_DesignLoader::OnOpen(0);
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    EXPECT_EQ(designer.CurrentDesign()->filePath, file);
    EXPECT_EQ(entry.GetText(), "Night Heron");
    drawn = DrawnTexts([&] { DesignerFrame(); });
    EXPECT_TRUE(Has(drawn, "Night Heron"));
}

// A design name becomes a file name: the entry gives nothing for Shift and '/' ('?') and
// refuses '_' as the first character (later it is taken), up to 999 characters.
TEST_F(ShipDesignGUITest, TheNameEntryRefusesQuestionMarksAndALeadingUnderscore)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.Activate();
    GUI_TextEditWindow& entry = *GUI_ShipDesignSummary::Live()->nameEntry;
    struct Key
    {
        int code;
        bool shift;
    };
    constexpr Key kUnderscore{12, true};
    constexpr Key kQuestionMark{53, true};
    constexpr Key kA{30, false};
    constexpr Key kHome{GUI_TextEditWindow::kKeyHome, false};
    const struct
    {
        const char* before;
        std::vector<Key> keys;
        const char* after;
    } cases[] = {
        {"", {kUnderscore}, ""},
        {"", {kA, kUnderscore}, "a_"},
        {"", {kQuestionMark}, ""},
        {"", {kA, kQuestionMark, kA}, "aa"},
        {"ab", {kHome, kUnderscore}, "ab"},
        {"ab", {kHome, kA}, "aab"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.after);
        entry.SetText(c.before);
        ASSERT_TRUE(Click(entry.rect.right - 4, (entry.rect.top + entry.rect.bottom) / 2));
        for (const Key& key : c.keys)
            entry.HandleKey(key.code, key.shift);
        EXPECT_EQ(entry.GetText(), c.after);
    }
    entry.SetText(std::string(998, 'x'));
    ASSERT_TRUE(Click(entry.rect.right - 4, (entry.rect.top + entry.rect.bottom) / 2));
    entry.HandleKey(kA.code, false);
    entry.HandleKey(kA.code, false);
    EXPECT_EQ(entry.GetText().size(), 999u);
}

// Over a locked hull the OK button is off and reads "Locked"; over an unlocked one it reads
// OK again. With every hull on offer locked nothing is selected and it reads "Locked" too.
TEST_F(ShipDesignGUITest, HullPickerOkReadsLockedOverALockedHull)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    GUI_HullPicker* picker = OpenPickerOnUnlockedHulls();
    ASSERT_GE(picker->hulls.size(), 2u);
    SIM_ShipHull* locked = picker->hulls[1];
    locked->GetUnlockable().SetLocked(true);
    const std::string lockedText = GetString("HULLPICKER_LOCKED");
    const std::string okText = GetString("HULLPICKER_OK");
    ASSERT_NE(lockedText, okText);

    picker->SelectHull(locked);
    EXPECT_FALSE(picker->okButton->enabled);
    EXPECT_EQ(picker->okButton->label, lockedText);
    MoveMouse(10, 10);
    DesignerFrame();
    std::vector<std::string> drawn = DrawnTexts([&] { picker->Draw(); });
    EXPECT_TRUE(Has(drawn, lockedText));
    EXPECT_FALSE(Has(drawn, okText));
    // The design may already stand on that hull (an earlier case left it there): OK over a
    // locked hull leaves the design's hull as it was.
    const SIM_ShipHull* before = designer.CurrentDesign()->hull;
    GUI_HullPicker::OnOk(0);
    EXPECT_EQ(designer.CurrentDesign()->hull, before);

    picker->SelectHull(picker->hulls[0]);
    EXPECT_TRUE(picker->okButton->enabled);
    EXPECT_EQ(picker->okButton->label, okText);

    for (SIM_ShipHull* hull : SIM_ShipHull::AllHulls.Items())
        hull->GetUnlockable().SetLocked(true);
    picker = OpenHullPicker(true);
    EXPECT_EQ(picker->selected, nullptr);
    EXPECT_FALSE(picker->okButton->enabled);
    EXPECT_EQ(picker->okButton->label, lockedText);
}

// The loader is rows x 24 px tall over the title bar and 38 px, with the sort buttons' line
// on top while every file fits; as tall as a 768 px screen allows (660 px, 23 rows) once they
// do not. Every row shown lies whole inside the client area.
TEST_F(ShipDesignGUITest, LoaderHeightHoldsItsRowsWhole)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.Activate();
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    const std::string ships = UserFolders().GetDirectory(USERFOLDER_SHIPS);
    const struct
    {
        int files;
        int height;
        int visible;
    } cases[] = {{1, 304, 1}, {10, 348, 10}, {23, 660, 23}, {30, 660, 23}};
    int saved = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.files);
        for (; saved < c.files; ++saved)
            GUI_ShipDesignSummary::SaveDesignAs("Design " + std::to_string(100 + saved));
        GUI_DesignLoader* loader = OpenDesignLoader({ships + "/*.txt"});
        ASSERT_NE(loader, nullptr);
        ASSERT_EQ(static_cast<int>(loader->rows.size()), c.files);
        EXPECT_EQ(loader->rect.bottom - loader->rect.top, c.height);
        EXPECT_EQ(std::min(loader->VisibleRows(), c.files), c.visible);
        const int lastBottom = loader->clientRect.top + 26 + (c.visible - 1) * 24 + 22;
        EXPECT_LE(lastBottom, loader->clientRect.bottom);
        MoveMouse(10, 10);
        DesignerFrame();
        EXPECT_EQ(loader->ScrollBar().maxFirstLine, c.files - c.visible);
    }
}
