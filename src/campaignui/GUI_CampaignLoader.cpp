/*
 * Lists the saved campaigns, newest first, and handles the clicks that load, delete or create one.
 * RebuildStrips reads the save folders into entries_, and PositionStrips makes row windows just
 * for the entries scrolled into view. The click handlers find their entry by its index in that
 * list. A delete passes through a confirm dialog, with the name kept in pendingDelete, and then
 * sets rebuildPending, so that the next full Draw lays out the window and reads the folders again.
 */
#include "campaignui/GUI_CampaignLoader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignSaveSet.h"
#include "campaignui/GUI_CampaignEntry.h"
#include "campaignui/GUI_CampaignLoaderStrip.h"
#include "campaignui/GUI_NewCampaign.h"
#include "data/SIM_HighScores.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GFileList.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "frontend/FrontendLayout.h"
#include "frontend/GameManual.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_SoundManager.h"

// Carries the campaign's name from the delete click to the confirm dialog's callback, which does
// not use its argument. Being static, it does not depend on the loader staying open.
std::string GUI_CampaignLoader::pendingDelete;

namespace
{
constexpr int kRowHeight = GUI_CampaignLoaderStrip::kHeight;
constexpr std::size_t kMaxDateLine = 31;
} // namespace

GUI_CampaignLoader::GUI_CampaignLoader() : GUI_ShinyDialog(true)
{
    bottomBorder = 46.0f;
    scroller = MakeChildWindow<GUI_ScrollingWindow>();
    createNewButton =
        MakeButton<GUI_ButtonText>(OnCreateNewCampaignClicked, "CAMPAIGN_CREATE_NEW", 0);
    manualButton = MakeButton<GUI_ButtonText>(OnCampaignManualClicked, "CAMPAIGN_MANUAL", 0);
    manualButton->SetTooltip(GetString("CAMPAIGN_MANUAL_TOOLTIP"), 60);
    // Must come before RebuildStrips, which places the rows inside the client rectangle set here.
    Layout();
    RebuildStrips();
    SetTitle("CAMPAIGN_LOADER_TITLE");
    MakeModal();
}

GUI_CampaignLoader::~GUI_CampaignLoader() = default;

GUI_CampaignLoader* GUI_CampaignLoader::Open()
{
    return GUI_CampaignLoader::Reopen();
}

void GUI_CampaignLoader::OpenFromMainMenu()
{
    // The campaign is open to players who have beaten at least one mission; the others get a
    // message.
    if (GetHighScores().HasBeatenAnyMission())
    {
        Open();
        return;
    }
    ShowMessage(GetString("CAMPAIGN_NOTBEATENAMISSION_MESSAGE"),
                "CAMPAIGN_NOTBEATENAMISSION_TITLE");
}

std::vector<std::string> GUI_CampaignLoader::CampaignFolders()
{
    GFileList folders;
    const std::string root = SIM_CampaignProgress::CampaignsFolder();
    if (root.empty())
        return {};
    folders.FindDirectories(root + "/*.*");
    std::vector<std::string> names;
    for (const std::string& path : folders.Names())
    {
        std::string name = std::filesystem::path(path).filename().string();
        // Leaves out "." and ".." along with folders hidden by a leading dot.
        if (!name.empty() && name.front() != '.')
            names.push_back(name);
    }
    return names;
}

int GUI_CampaignLoader::RowCount(int screenHeight, int folderCount)
{
    // Sets 300 pixels of the screen aside and assumes room for at least 4 rows. Where 4 fit, 10
    // folders give 4 rows, 3 give 3, and one or none gives 2.
    const int fit = std::max((screenHeight - 300) / kRowHeight, 4);
    return std::max(std::min(fit, folderCount), 2);
}

void GUI_CampaignLoader::Layout()
{
    const ScreenSizeInfo screen = ScreenSize();
    // Counts folders, including those without a readable save time, so there may be more room than
    // entries.
    const int rows = RowCount(screen.height, static_cast<int>(CampaignFolders().size()));
    SetSize(600.0f, static_cast<float>(46 + 46 + rows * kRowHeight));
    CentreOnScreen();
    titleBar.SetRect(static_cast<float>(rect.left), static_cast<float>(rect.top),
                     static_cast<float>(rect.right), static_cast<float>(rect.bottom));
    UpdateClientRect();
    PlaceElement(*scroller, clientRect.right - 20, clientRect.top + 5, clientRect.right - 5,
                 clientRect.bottom - 5);
    const int mid = (rect.left + rect.right) / 2;
    PlaceElement(*manualButton, mid - 150, rect.bottom - 30, mid - 10, rect.bottom - 10);
    PlaceElement(*createNewButton, mid + 10, rect.bottom - 30, mid + 150, rect.bottom - 10);
}

std::string GUI_CampaignLoader::FormatDateLine(const std::tm& local)
{
    // tm_mon counts from 0 and tm_year from 1900, so a month of 2 is written as 03 and a year of
    // 124 as 2024. The month stands before the day.
    std::string line = FormatTwoDigits(local.tm_hour) + ":" + FormatTwoDigits(local.tm_min) +
                       "      " + FormatTwoDigits(local.tm_mon + 1) + "/" +
                       FormatTwoDigits(local.tm_mday) + "/" + FormatTwoDigits(local.tm_year + 1900);
    if (line.size() > kMaxDateLine)
        line.resize(kMaxDateLine);
    return line;
}

bool GUI_CampaignLoader::ReadSaveTime(const std::string& campaignFolder, std::time_t& when)
{
    // The listing only looks: completing an interrupted save is the load's.
    return SIM_CampaignSaveSet::ReadSaveTime(campaignFolder, when);
}

std::string GUI_CampaignLoader::EndingText(const std::string& campaignFolder)
{
    const SIM_CampaignSaveSet::SaveSummary save = SIM_CampaignSaveSet::ReadSummary(campaignFolder);
    // Any other outcome gives an empty text, so a campaign that has not ended carries no ending.
    if (save.outcome != "victory" && save.outcome != "defeat")
        return {};
    std::string text =
        GetString(save.outcome == "victory" ? "CAMPAIGN_LOADER_WON" : "CAMPAIGN_LOADER_LOST");
    ReplaceTextToken("<TURN>", std::to_string(save.turn), text);
    return text;
}

bool GUI_CampaignLoader::CompareByDate(const Entry& a, const Entry& b)
{
    // The later time sorts first; with the stable sort, equal times keep the order of the folder
    // listing.
    return a.saveTime > b.saveTime;
}

void GUI_CampaignLoader::DeleteStrips()
{
    DeleteWindowRows(strips_);
}

void GUI_CampaignLoader::RebuildStrips()
{
    // The rows go before the entries, since each was made with an index into that list.
    DeleteStrips();
    entries_.clear();
    const std::string root = SIM_CampaignProgress::CampaignsFolder();
    for (const std::string& name : CampaignFolders())
    {
        std::time_t when = 0;
        // A folder whose save time cannot be read gets no entry and so cannot be loaded or deleted
        // from here.
        if (!ReadSaveTime(root + "/" + name, when))
            continue;
        std::tm local{};
        localtime_r(&when, &local);
        entries_.push_back({name, FormatDateLine(local), when, EndingText(root + "/" + name)});
    }
    std::stable_sort(entries_.begin(), entries_.end(), CompareByDate);
    PositionStrips();
}

void GUI_CampaignLoader::PositionStrips()
{
    // Scrolling replaces the rows instead of moving them, because each row is tied to one entry at
    // construction.
    DeleteStrips();
    int y = clientRect.top;
    const int first = std::max(scroller->firstLine, 0);
    for (int i = first; i < static_cast<int>(entries_.size()); ++i)
    {
        // Stops at the first row that would not fit whole; a remainder smaller than a row stays
        // blank.
        if (y > clientRect.bottom - kRowHeight)
            break;
        auto* strip = MakeChildWindow<GUI_CampaignLoaderStrip>(*this, i);
        // Ends 25 short of the right edge, clear of the scroller, which begins 20 short of it.
        PlaceElement(*strip, clientRect.left, y, clientRect.right - 25, y + kRowHeight);
        strips_.push_back(strip);
        y += kRowHeight;
    }
    // Tells the scroller how many entries there are and how many of them are on view.
    scroller->SetLines(static_cast<float>(entries_.size()), static_cast<float>(strips_.size()));
}

void GUI_CampaignLoader::Draw()
{
    if (!visible)
        return;
    if (DrawOpeningStep())
        return;
    // Layout runs first because the number of folders decides the window's height, and the new
    // rows are placed within it. The flag is cleared afterwards, so this happens once per request.
    if (rebuildPending)
    {
        Layout();
        RebuildStrips();
        rebuildPending = false;
    }
    if (scroller->changed)
    {
        PositionStrips();
        scroller->changed = false;
    }
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    LibTextRenderer& text = GetTextRenderer();
    if (text.IsInitialised())
        text.SetFont("zekton16.dds", 16.0f);
    DrawChildWindows();
    if (entries_.empty() && text.IsInitialised())
    {
        text.DrawText(LibTextRenderer::AlignCentre, GetString("CAMPAIGN_LOADER_EMPTY"),
                      static_cast<float>(clientRect.left), static_cast<float>(clientRect.top + 20),
                      0xFFC0C0C0, static_cast<float>(clientRect.right - clientRect.left));
    }
    textBatch_.Draw();
    if (text.IsInitialised())
        text.Flush();
}

namespace
{
const GUI_CampaignLoader::Entry* EntryAt(intptr_t index)
{
    // Gives null when the loader is closed or the index is out of range. The pointer leads into
    // the loader's own list, so it must not be used after a rebuild or after the loader closes.
    GUI_CampaignLoader* loader = GUI_CampaignLoader::Live();
    if (!loader || index < 0 || index >= static_cast<intptr_t>(loader->Entries().size()))
        return nullptr;
    return &loader->Entries()[static_cast<std::size_t>(index)];
}
} // namespace

void OnCampaignLoadClicked(intptr_t row)
{
    const GUI_CampaignLoader::Entry* entry = EntryAt(row);
    if (!entry)
        return;
    // Copied because the entry belongs to the loader, which is closed before the name is used.
    const std::string name = entry->name;
    // Closed before the load, so a failure's message is not hidden behind it.
    GUI_CampaignLoader::CloseLive();
    LoadCampaign(name);
}

void OnCampaignDeleteClicked(intptr_t row)
{
    const GUI_CampaignLoader::Entry* entry = EntryAt(row);
    if (!entry)
        return;
    // The name is kept rather than the row, so a list rebuilt before the answer cannot turn the
    // choice to another campaign.
    GUI_CampaignLoader::pendingDelete = entry->name;
    ShowConfirmDialog("CAMPAIGN_DELETE_CONFIRM_TITLE", "CAMPAIGN_DELETE_CONFIRM_MESSAGE",
                      OnCampaignDeleteConfirmed, false);
}

void OnCampaignDeleteConfirmed(intptr_t)
{
    // Taken and cleared at once, so a further call without a new delete click finds an empty name
    // and does nothing.
    const std::string name = GUI_CampaignLoader::pendingDelete;
    GUI_CampaignLoader::pendingDelete.clear();
    if (name.empty())
        return;
    // The name came from the folder listing; it still must be one plain component so the
    // delete stays inside the campaign save folder (no folder is given for any other).
    bool removed = false;
    // An empty folder means the name was refused; removed then stays false and the failure message
    // is shown.
    if (const std::string folder = SIM_CampaignProgress::CampaignFolderToWrite(name);
        !folder.empty())
        removed = DeleteDirectoryTree(folder);
    if (removed)
    {
        GUI_SoundManager& sounds = GetSoundManager();
        // The two volumes multiply: 0.5 for the interface and 0.5 for the master play the sound at
        // 0.25.
        sounds.PlaySound(GUI_CampaignLoader::kDeleteSound, GUI_SoundManager::kInterfaceBank,
                         sounds.GetInterfaceVolume() * sounds.GetMasterVolume(), false);
    }
    else
    {
        LogWarning("GUI_CampaignLoader", 77, "Error in SHFileOperation");
        ShowMessage(GetString("CAMPAIGN_DELETE_FAILED_TEXT"), "CAMPAIGN_DELETE_FAILED_TITLE");
    }
    // Requested after a failure as well, since part of the folder may already be gone. The loader
    // may have closed while the dialog was open, hence the check.
    if (GUI_CampaignLoader::Live())
        GUI_CampaignLoader::Live()->rebuildPending = true;
}

void OnCreateNewCampaignClicked(intptr_t)
{
    GUI_CampaignLoader::CloseLive();
    GUI_NewCampaign::Open();
}

void OnCampaignManualClicked(intptr_t)
{
    // The program ends at once, as the main menu's manual does (no campaign is open here, so
    // nothing of one is lost); a guide that is missing is named and the loader stays.
    OpenManualAndLeave(GUI_CampaignLoader::kManualPath, "campaignmanual");
}
