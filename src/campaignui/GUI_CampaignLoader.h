#pragma once
#include <ctime>
#include <string>
#include <vector>

#include "gui/GUI_OneOpen.h"
#include "gui/GUI_ShinyDialog.h"
#include "gui/GUI_TextBatch.h"

class GUI_ButtonText;
class GUI_CampaignLoaderStrip;
class GUI_ScrollingWindow;

// The list of saved campaigns, newest first, with LOAD and DELETE on each and, below, the
// campaign manual and CREATE NEW. Opened by the main menu's campaign button.
class GUI_CampaignLoader : public GUI_ShinyDialog, public GUI_OneOpen<GUI_CampaignLoader>
{
public:
    static constexpr const char* kManualPath = "campaign/data/Campaign Manual.pdf";
    static constexpr const char* kDeleteSound = "data/sounds/explosion_impact_frigate1.ogg";

    GUI_CampaignLoader();
    ~GUI_CampaignLoader() override;

    // Replaces an open loader with a new one.
    static GUI_CampaignLoader* Open();
    // The main menu's campaign button: the loader once a mission has been beaten.
    static void OpenFromMainMenu();

    void Draw() override;
    void Layout();
    void RebuildStrips();
    void PositionStrips();

    // How many rows the dialog is tall: (H - 300) / 50, at least 4, at most the folders
    // there are, never below 2.
    static int RowCount(int screenHeight, int folderCount);
    // "hh:mm      MM/DD/YYYY" of a local time.
    static std::string FormatDateLine(const std::tm& local);
    // When the campaign was last saved (SIM_CampaignSaveSet::ReadSaveTime); false when it has
    // no save.
    static bool ReadSaveTime(const std::string& campaignFolder, std::time_t& when);
    // "won at turn 11" or "lost at turn 38" for an ended campaign; empty for one that goes on.
    static std::string EndingText(const std::string& campaignFolder);
    // Every folder of the campaign save folder except hidden ones, in listing order.
    static std::vector<std::string> CampaignFolders();

    // One saved campaign, as the rows show it.
    struct Entry
    {
        std::string name;
        std::string dateLine;
        std::time_t saveTime = 0;
        // How an ended campaign ended ("won at turn 11"); empty while it goes on.
        std::string ending;
    };
    // Every listed campaign, newest first; only the rows that fit are windows.
    const std::vector<Entry>& Entries() const { return entries_; }
    const std::vector<GUI_CampaignLoaderStrip*>& Strips() const { return strips_; }
    // True when a's save time is later than b's.
    static bool CompareByDate(const Entry& a, const Entry& b);
    GUI_TextBatch& TextBatch() { return textBatch_; }

    // The row whose deletion waits for the player's answer.
    static std::string pendingDelete;

    bool rebuildPending = false;
    GUI_ScrollingWindow* scroller = nullptr;
    GUI_ButtonText* createNewButton = nullptr;
    GUI_ButtonText* manualButton = nullptr;

private:
    GUI_TextBatch textBatch_;
    void DeleteStrips();

    std::vector<Entry> entries_;
    std::vector<GUI_CampaignLoaderStrip*> strips_;
};

void OnCampaignLoadClicked(intptr_t row);
void OnCampaignDeleteClicked(intptr_t row);
void OnCampaignDeleteConfirmed(intptr_t);
void OnCreateNewCampaignClicked(intptr_t);
void OnCampaignManualClicked(intptr_t);
