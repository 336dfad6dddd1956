#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CampaignUIFixture.h"
#include "app/UserFolderService.h"
#include "app/UserFolderTable.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignDesignNames.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignShipsLog.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignStats.h"
#include "campaignui/GUI_CampaignFrontendHooks.h"
#include "campaignui/GUI_CampaignRefit.h"
#include "campaignui/GUI_CampaignStats.h"
#include "campaignui/GUI_ShipsLog.h"
#include "campaignui/GUI_ShipsLogEntry.h"
#include "data/SIM_ShipDesign.h"
#include "engine/LibTextChunk.h"
#include "engine/LibTextRecorder.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "fleet/DesignFileNames.h"
#include "fleet/GUI_DesignLoader.h"
#include "fleet/GUI_DesignerCampaignHooks.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "fleet/GUI_ShipDesignSummary.h"
#include "frontend/GUI_FrontendHooks.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_SaveFileDialog.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_WindowManager.h"

namespace
{
class CampaignRecordsTest : public CampaignUIFixture
{
protected:
    void WriteFleet(const std::string& campaign, const std::string& text)
    {
        WriteFile(Folder(campaign) + "/fleets/fleet1.txt", text);
    }
};

// The real totals, and the tall tales told from them.
TEST_F(CampaignRecordsTest, StatisticsRowsMultiplyTheTotals)
{
    SIM_CampaignProgress& progress = State().progress;
    progress.turn = 12;
    progress.stats->AddInt("battles_won", 3);
    progress.stats->AddInt("battles_fought", 5);
    GUI_CampaignStats panel(State().progress);
    const struct
    {
        int row;
        const char* value;
    } rows[] = {
        {0, "5"},    {4, "3"},   {9, "12"},      {10, "24"}, {12, "366"}, {13, "7,266"},
        {14, "132"}, {15, "55"}, {18, "36,275"}, {1, "0"},   {11, "0"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(panel.values[static_cast<std::size_t>(r.row)], r.value) << r.row;
    EXPECT_EQ(panel.labels[13], GetString("CAMP_STAT_SIL_ENEMIESENSLAVED"));
}

TEST_F(CampaignRecordsTest, RefitNamesTakeTheFirstFreeMark)
{
    EXPECT_EQ(GUI_CampaignRefit::NewMarkName("Hammer"), "hammer_mk1");
    EXPECT_EQ(GUI_CampaignRefit::NewMarkName("Hammer_MK3"), "hammer_mk1");
    EXPECT_EQ(GUI_CampaignRefit::NewMarkName("hammer_mk3"), "hammer_mk3_mk1");
    SIM_ShipDesign* taken = SIM_ShipDesign::CreateDefaultDesign();
    taken->name = "hammer_mk1";
    EXPECT_EQ(GUI_CampaignRefit::NewMarkName("Hammer"), "hammer_mk2");
    SIM_ShipDesign::AllDesigns.Destroy(taken);
    // Every new mark is a name the designer's save accepts.
    for (const char* old : {"Hammer", "Lancet Picket", "hammer_mk3", "Mk-2.1"})
    {
        const std::string mark = GUI_CampaignRefit::NewMarkName(old);
        EXPECT_TRUE(DesignFileNames::IsSafeDesignName(mark)) << mark;
    }
}

// Fleet files keep the design's name as saved: the check compares whole names.
TEST_F(CampaignRecordsTest, RefitCheckFindsExactDesignNamesOfEverySavedCampaign)
{
    WriteFleet("first", "[fleet]\nname = Home Guard\n\n[ship0]\ndesign = Hammer\nname = hammer "
                        "of dawn\n");
    WriteFleet("second", "[ship0]\ndesign =  Lance Mk II \n");
    WriteFile(Folder(".hidden") + "/fleets/fleet1.txt", "design = Ghost\n");
    // A save cut short once its journal was placed: its new fleet waits under a temporary name.
    WriteFile(Folder("cut") + "/fleets/fleet3.txt.saving", "[ship0]\ndesign = Vanguard\n");
    const struct
    {
        const char* name;
        bool used;
    } cases[] = {
        {"Hammer", true},      {"hammer", false}, {"Hammerhead", false}, {"Ham", false},
        {"Lance Mk II", true}, {"Ghost", false},  {"Unbuilt", false},    {"Vanguard", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GUI_CampaignRefit::IsDesignUsedInCampaigns(c.name), c.used) << c.name;
    EXPECT_TRUE(CollectCampaignDesignNames(CampaignsRoot() + "/none").empty());
}

// A used design opens the refit dialog in place of the designer's save dialog; a free one
// leaves the save to the designer.
TEST_F(CampaignRecordsTest, TheDesignerAsksBeforeSavingAUsedDesign)
{
    WriteFleet("first", "[ship0]\ndesign = Hammer\n");
    GUI_CampaignFrontendHooks::Install();
    EXPECT_FALSE(DesignerCampaignHooks()->OfferRefit("Anvil"));
    EXPECT_EQ(GUI_CampaignRefit::Live(), nullptr);
    EXPECT_TRUE(DesignerCampaignHooks()->OfferRefit("Hammer"));
    ASSERT_NE(GUI_CampaignRefit::Live(), nullptr);
    EXPECT_EQ(GUI_CampaignRefit::Live()->newName, "hammer_mk1");
    EXPECT_NE(GUI_CampaignRefit::Live()->message.find("hammer_mk1"), std::string::npos);
    EXPECT_NE(GUI_CampaignRefit::Live()->message.find("Hammer"), std::string::npos);
    EXPECT_TRUE(GUI_CampaignRefit::Live()->modal);
    FrontendHooks().Install(nullptr);
    DesignerCampaignHooks().Install(nullptr);
}

// A row is 60 px: its text has two lines under the turn and title, also with the longest
// world name of the shipped maps and five-figure damage.
TEST_F(CampaignRecordsTest, EveryKindOfLogTextFitsItsRow)
{
    ScreenSize() = {1280, 1024};
    SIM_Campaign map;
    SIM_CampaignEncounter world(&map);
    world.name = world.guiname = "Hollowpoint";
    SIM_CampaignEncounter other(&map);
    other.name = other.guiname = "Hollowpoint";
    SIM_CampaignShip* ship = State().CreateShip();
    ship->name = "Kestrel";
    SIM_CampaignShipsLog& log = *ship->log;
    log.AddConstructionEntry("Hollowpoint");
    log.AddRepairEntry(99999.0f, 1.0f);
    log.AddWarpEntry(&world, &other);
    log.AddBattleEntry(&world, 99999.0f, 99999.0f, 99999.0f, 1.0f);
    log.AddFighterBattleEntry(&world, 99999.0f, 99999.0f, 99999.0f, 16);
    log.AddCapturedEntry(&world, 1.0f);
    GUI_ShipsLog* window = GUI_ShipsLog::Open(log);
    ASSERT_EQ(window->rows.size(), 6u);
    LibTextRenderer& text = GetTextRenderer();
    ASSERT_TRUE(text.IsInitialised());
    text.SetFont("zekton16.dds", 16.0f);
    const float lineHeight = text.GetWrappedTextHeight("One line", 1000.0f);
    ASSERT_GT(lineHeight, 0.0f);
    for (const GUI_ShipsLogEntry* row : window->rows)
    {
        // Text from the icon's right + 10 to 10 px short of the row's right edge.
        const float left = static_cast<float>(row->rect.left) + 2.0f + 27.0f + 25.0f + 10.0f;
        const float width = static_cast<float>(row->rect.right) - left - 10.0f;
        EXPECT_LE(text.GetWrappedTextHeight(row->entry.text, width), 2.0f * lineHeight)
            << row->entry.text;
    }
    GetWindowManager().DeleteWindow(window);
}

// The window holds the rows that fit the screen; the rest scroll.
TEST_F(CampaignRecordsTest, ShipsLogFitsItsRowsToTheScreen)
{
    ScreenSize() = {1024, 768};
    SIM_CampaignShip* ship = State().CreateShip();
    ship->name = "Kestrel";
    GUI_ShipsLog* empty = GUI_ShipsLog::Open(*ship->log);
    EXPECT_EQ(empty->height, static_cast<int>(empty->topBorder + empty->bottomBorder));
    EXPECT_EQ(empty->rows.size(), 0u);
    for (int i = 0; i < 14; ++i)
        ship->log->AddConstructionEntry("World " + std::to_string(i));
    GUI_ShipsLog* full = GUI_ShipsLog::Open(*ship->log);
    EXPECT_EQ(GUI_ShipsLog::Live(), full);
    const int fit = (768 - 150) / 60;
    EXPECT_EQ(GUI_ShipsLog::VisibleRows(768, 14), fit);
    EXPECT_EQ(full->height, static_cast<int>(full->topBorder + full->bottomBorder) + 60 * fit);
    EXPECT_EQ(full->scroller->maxFirstLine, 14 - fit);
    full->scroller->firstLine = 14 - fit;
    full->Layout();
    int shown = 0;
    for (GUI_ShipsLogEntry* row : full->rows)
        shown += row->visible ? 1 : 0;
    EXPECT_EQ(shown, fit);
    EXPECT_FALSE(full->rows.front()->visible);
    EXPECT_TRUE(full->rows.back()->visible);
    EXPECT_EQ(full->rows.back()->title, GetString("CAMP_LOGTITLE_CONSTRUCTION"));
    GetWindowManager().DeleteWindow(full);
    EXPECT_EQ(GUI_ShipsLog::Live(), nullptr);
    State().DeleteShip(ship);
}
} // namespace

// A design that ships of a campaign use is never deleted from the designer's loader, whether
// the campaign is saved or being played (a ship built since its last save): the loader names
// the campaign, and the delete is refused with the file left in place.
TEST_F(CampaignRecordsTest, TheDesignLoaderNamesTheCampaignThatKeepsADesign)
{
    GUI_CampaignFrontendHooks::Install();
    const std::string ships = UserFolders().GetDirectory(USERFOLDER_SHIPS);
    std::string sample = ReadFile("data/sampleships/fed_picket.txt");
    const std::size_t name = sample.find("name = fed picket");
    ASSERT_NE(name, std::string::npos);
    for (const char* design : {"kept", "flown", "spare"})
    {
        std::string text = sample;
        text.replace(name, std::string("name = fed picket").size(),
                     std::string("name = ") + design);
        WriteFile(ships + "/" + design + ".txt", text);
    }
    SIM_ShipDesign::ReleaseFileDesigns();
    SIM_ShipDesign::LoadAllDesigns();
    WriteFleet("first", "[ship0]\ndesign = kept\n");
    SIM_CampaignProgress& playing = State().progress;
    playing.name = "second";
    SIM_CampaignShip* built = State().CreateShip();
    built->designName = "flown";
    State().CreateFleet()->AddShip(built);

    GUI_DesignLoader* loader = OpenDesignLoader({ships + "/*.txt"});
    ASSERT_NE(loader, nullptr);
    struct Case
    {
        const char* design;
        const char* campaign;
    };
    for (const Case& c : {Case{"kept", "first"}, Case{"flown", "second"}, Case{"spare", ""}})
    {
        SCOPED_TRACE(c.design);
        loader->selected = -1;
        for (std::size_t i = 0; i < loader->rows.size(); ++i)
            if (loader->rows[i].design->name == c.design)
                loader->selected = static_cast<int>(i);
        ASSERT_GE(loader->selected, 0);
        const std::string file = ships + "/" + c.design + ".txt";
        const GUI_DesignLoader::Row& row = loader->rows[static_cast<std::size_t>(loader->selected)];
        EXPECT_EQ(row.campaign, c.campaign);
        const std::string notice = loader->CampaignNotice();
        const bool kept = *c.campaign != '\0';
        EXPECT_EQ(notice.empty(), !kept);
        if (kept)
        {
            std::string expected = GetString("DESIGN_USED_BY_CAMPAIGN");
            ReplaceTextToken("<CAMPAIGN>", c.campaign, expected);
            EXPECT_EQ(notice, expected);
        }
        // The notice reads whole on a line of its own under the name box, which still names
        // the design beside its caption.
        LibTextRecorder recorder;
        GetTextRenderer().SetRecorder(&recorder);
        loader->Draw();
        GetTextRenderer().SetRecorder(nullptr);
        const GUIRect box = loader->nameBox;
        const auto drawn = [&](const std::string& shown) -> const LibTextChunk*
        {
            for (const auto& chunk : recorder.chunks)
                if (chunk->text == shown)
                    return chunk.get();
            return nullptr;
        };
        const LibTextChunk* caption = drawn(GetString("FILEOPEN_FILENAME"));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->y, static_cast<float>(box.top));
        const LibTextChunk* shownName = drawn(row.design->guiname);
        ASSERT_NE(shownName, nullptr);
        EXPECT_EQ(shownName->x, static_cast<float>(box.left + 10));
        EXPECT_EQ(shownName->y, static_cast<float>(box.top));
        const LibTextChunk* shownNotice = drawn(notice);
        EXPECT_EQ(shownNotice != nullptr, kept);
        if (shownNotice != nullptr)
        {
            EXPECT_GE(shownNotice->y, static_cast<float>(box.bottom));
            EXPECT_LE(shownNotice->y + 16.0f, static_cast<float>(loader->rect.bottom));
        }
        EXPECT_EQ(loader->DeleteSelected(), !kept);
        EXPECT_EQ(std::filesystem::exists(file), kept);
    }
    GetWindowManager().DeleteWindow(loader);
    FrontendHooks().Install(nullptr);
    DesignerCampaignHooks().Install(nullptr);
}

// A save in the designer reloads every design: entered from the campaign, the campaign's
// ships find theirs again instead of keeping the ones released.
TEST_F(CampaignRecordsTest, ASaveInTheDesignerLeavesTheCampaignShipsOnLiveDesigns)
{
    GUI_CampaignFrontendHooks::Install();
    SIM_CampaignFleet* fleet = State().CreateFleet();
    for (const char* design : {"ai_fed_line", "fed picket"})
    {
        SIM_CampaignShip* ship = State().CreateShip();
        ship->SetDesign(SIM_ShipDesign::GetDesign(design));
        ASSERT_NE(ship->design, nullptr) << design;
        fleet->AddShip(ship);
    }
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.enteredFrom = DesignerEntry::Campaign;
    designer.Activate();
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    GUI_ShipDesignSummary::SaveDesignAs("Beta");
    for (const SIM_CampaignShip* ship : fleet->ships)
    {
        EXPECT_EQ(ship->design, SIM_ShipDesign::GetDesign(ship->designName)) << ship->designName;
        ASSERT_NE(ship->design, nullptr);
        EXPECT_EQ(ship->design->name, ship->designName);
    }
    designer.Deactivate();
    designer.enteredFrom = DesignerEntry::MainMenu;
    FrontendHooks().Install(nullptr);
    DesignerCampaignHooks().Install(nullptr);
}

// The name typed in the designer's summary is the one the refit check asks about: typing the
// name of a design that campaign ships use (in any case) opens the refit in place of the save
// box, which then saves the design under the new mark of that name.
TEST_F(CampaignRecordsTest, TheRefitTakesTheNameTypedInTheDesigner)
{
    WriteFleet("first", "[ship0]\ndesign = hammer\n");
    GUI_CampaignFrontendHooks::Install();
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.Activate();
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    ASSERT_NE(designer.CurrentDesign()->name, "hammer");
    GUI_TextEditWindow& entry = *GUI_ShipDesignSummary::Live()->nameEntry;
    entry.SetText(std::string());
    entry.HandleKey(35, true);           // H
    for (int key : {30, 50, 50, 18, 19}) // a m m e r
        entry.HandleKey(key, false);
    ASSERT_EQ(entry.GetText(), "Hammer");

    GUI_ShipDesignSummary::OnSaveButton(0);
    if (GUI_ConfirmDialog::Live() != nullptr)
        OnConfirmYes(0); // empty slots
    EXPECT_EQ(GUI_SaveFileDialog::Live(), nullptr);
    GUI_CampaignRefit* refit = GUI_CampaignRefit::Live();
    ASSERT_NE(refit, nullptr);
    EXPECT_EQ(refit->oldName, "Hammer");
    EXPECT_EQ(refit->newName, "hammer_mk1");
    GUI_CampaignRefit::OnOk(0);
    const std::string ships = UserFolders().GetDirectory(USERFOLDER_SHIPS);
    EXPECT_TRUE(std::filesystem::exists(ships + "/hammer_mk1.txt"));
    EXPECT_FALSE(std::filesystem::exists(ships + "/hammer.txt"));
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    EXPECT_EQ(designer.CurrentDesign()->name, "hammer_mk1");
    EXPECT_EQ(entry.GetText(), "hammer_mk1");
    designer.Deactivate();
    FrontendHooks().Install(nullptr);
    DesignerCampaignHooks().Install(nullptr);
}
