/*
 * Lets the player set up a campaign and hands the name and map to CreateCampaign and LoadCampaign.
 * The constructor lays out every part in screen coordinates, and Draw adds the texts and panels
 * around the child windows. The button handlers are free functions that find the dialog through
 * Live(), so each has to allow for its being gone. Race and difficulty are not kept in the dialog:
 * the race comes from the options, and the level is read from and written to the campaign screen's
 * state.
 */
#include "campaignui/GUI_NewCampaign.h"

#include <filesystem>
#include <fstream>

#include "app/SIM_Options.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignEntry.h"
#include "campaignui/GUI_CampaignMapChooser.h"
#include "data/SIM_Race.h"
#include "engine/Colours.h"
#include "engine/D3DEngine.h"
#include "engine/GDebugLog.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "frontend/FrontendLayout.h"
#include "frontend/GUI_RaceSelector.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CheckButton.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_WindowManager.h"

namespace
{
constexpr const char* kDifficultyKeys[3] = {
    "CAMPAIGN_DIFFICULTY_EASY", "CAMPAIGN_DIFFICULTY_MEDIUM", "CAMPAIGN_DIFFICULTY_HARD"};

// The key's text, or the key itself when the table has none.
std::string TextOrKey(const std::string& key)
{
    std::string text = GetString(key);
    return text.empty() ? key : text;
}

// Looks for the progress file in the campaign's folder. An empty folder path counts as no
// campaign, and so does a lookup that fails, because the error code form does not throw. A
// symbolic link counts as existing even when its target is gone.
bool CampaignExists(const std::string& name)
{
    // Only looked at, never opened: a FIFO there would hold the dialog.
    const std::string folder = SIM_CampaignProgress::CampaignFolder(name);
    std::error_code error;
    return !folder.empty() && std::filesystem::exists(
                                  std::filesystem::symlink_status(folder + "/progress.txt", error));
}

void CloseDialog()
{
    GUI_NewCampaign::CloseLive();
}

// Closes the dialog first, so the name passed in must not be a reference into the dialog or its
// field.
void CreateAndEnter(const std::string& name, const std::string& map)
{
    CloseDialog();
    // A failed first save shows as the load's failure message.
    CreateCampaign(name, map);
    LoadCampaign(name);
}
} // namespace

GUI_NewCampaign::GUI_NewCampaign() : GUI_ShinyDialog(true)
{
    SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
    CentreOnScreen();
    // The title bar's rectangle covers the whole window.
    titleBar.SetRect(static_cast<float>(rect.left), static_cast<float>(rect.top),
                     static_cast<float>(rect.right), static_cast<float>(rect.bottom));
    // Has to be set before UpdateClientRect; the name field and CREATE NEW stand in this strip, 30
    // to 10 pixels above the bottom edge.
    bottomBorder = 45.0f;
    UpdateClientRect();
    const GUIRect client = clientRect;

    mapChooser = MakeChildWindow<GUI_CampaignMapChooser>();
    // The chooser takes the right 300 pixels of the client area. The race panel and the difficulty
    // rows end 5 pixels short of it.
    PlaceElement(*mapChooser, client.right - 300, client.top, client.right, client.bottom);
    mapChooser->Layout();

    createButton = MakeButton<GUI_ButtonText>(OnStartNewCampaignClicked, "CAMPAIGN_CREATE_NEW", 0);
    PlaceElement(*createButton, client.right - 420, rect.bottom - 30, client.right - 300,
                 rect.bottom - 10);

    nameField = MakeChildWindow<GUI_TextEditWindow>("default", kMaxNameLength);
    // Leaves 120 pixels on the left for the label that Draw puts there, and a gap of 10 before
    // CREATE NEW.
    PlaceElement(*nameField, client.left + 120, rect.bottom - 30, client.right - 430,
                 rect.bottom - 10);
    nameField->noQuestionMark = true;
    // "default" only stands in until the player names the campaign.
    nameField->suggestedText = true;

    SetTitle("CAMPAIGN_NEW_TITLE");
    MakeModal();

    racePanel = {client.left + 5, client.top + 5, client.right - 305, client.top + 79};
    changeRaceButton = MakeButton<GUI_ButtonText>(OnChangeRaceClicked, "CAMPAIGN_CHANGE_RACE", 0);
    changeRaceButton->SetTooltip(GetString("CAMPAIGN_CHANGE_RACE_TOOLTIP"), 60);
    PlaceElement(*changeRaceButton, racePanel.right - 200, racePanel.bottom - 25,
                 racePanel.right - 10, racePanel.bottom - 10);

    currentRaceLabel_ = GetString("CAMPAIGN_CURRENT_RACE");
    // Without a chosen race the name and logo stay empty, and the dialog can still be used.
    if (SIM_Race* race = GetOptions().GetChosenRace())
    {
        raceName_ = race->guiname;
        if (!race->logo.empty())
            raceLogo_.SetTexture(race->logo);
    }
    raceLogo_.width = 60.0f;
    raceLogo_.height = 60.0f;
    raceLogo_.SetPosition(static_cast<float>(racePanel.left + 42),
                          static_cast<float>((racePanel.top + racePanel.bottom) / 2));

    // Three equal rows share the height under the race panel, less 10 pixels. With 250 pixels left
    // h is 80: the rows start at 0, 80 and 160, and the last ends at 240.
    const int h = (client.bottom - racePanel.bottom - 10) / 3;
    for (int i = 0; i < 3; ++i)
    {
        difficultyRows[i] = {client.left + 5, racePanel.bottom + i * h, client.right - 305,
                             racePanel.bottom + (i + 1) * h};
        // The row index travels with the button and comes back to OnDifficultyChecked as the
        // level.
        GUI_CheckButton* check = MakeButton<GUI_CheckButton>(OnDifficultyChecked, "", i);
        // The button has no label of its own; Draw writes the row's name and description instead.
        check->showLabel = false;
        PlaceElement(*check, difficultyRows[i].left, difficultyRows[i].top + 20,
                     difficultyRows[i].right, difficultyRows[i].bottom);
        difficultyChecks[i] = check;
        difficultyNames_[i] = TextOrKey(kDifficultyKeys[i]);
        difficultyTexts_[i] = TextOrKey(std::string(kDifficultyKeys[i]) + "_DESC");
    }
    // Only after the loop, since it writes to all three check buttons without testing for null.
    RefreshDifficultyChecks();
    nameLabel_ = TextOrKey("CAMPAIGN_NEW_NAME");
}

GUI_NewCampaign::~GUI_NewCampaign() = default;

GUI_NewCampaign* GUI_NewCampaign::Open()
{
    CloseDialog();
    return GetWindowManager().Open<GUI_NewCampaign>();
}

void GUI_NewCampaign::RefreshDifficultyChecks()
{
    for (GUI_CheckButton* check : difficultyChecks)
        check->ticked = false;
    // The level the next campaign starts at: the one in play keeps it.
    const int level = GetCampaignScreen().State().difficulty.level;
    // A level outside 0 to 2 leaves all three rows unticked rather than reaching past the array.
    if (level >= 0 && level < 3)
        difficultyChecks[static_cast<std::size_t>(level)]->ticked = true;
}

void GUI_NewCampaign::Draw()
{
    if (!visible)
        return;
    // Nothing else is drawn while the opening step is.
    if (DrawOpeningStep())
        return;
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    DrawBoxTextured("textbox_darken.dds", 16.0f, 0.5f, racePanel.left, racePanel.top,
                    racePanel.right, racePanel.bottom);
    LibTextRenderer& text = GetTextRenderer();
    const bool textReady = text.IsInitialised();
    if (textReady)
        text.SetFont("zekton16.dds", 16.0f);
    for (std::size_t i = 0; i < difficultyRows.size(); ++i)
    {
        const GUIRect& row = difficultyRows[i];
        DrawBoxTextured("textbox_darken.dds", 16.0f, 0.5f, row.left, row.top, row.right,
                        row.bottom);
        // The text is only collected here. It is drawn by the batch near the end, after the boxes,
        // child windows and buttons, so that these do not cover it.
        textBatch_.AddText(difficultyNames_[i], static_cast<float>(row.left + 10),
                           static_cast<float>(row.top), 0, 0.0f, false);
        textBatch_.AddText(difficultyTexts_[i], static_cast<float>(row.left + 60),
                           static_cast<float>(row.top + 20), 0,
                           static_cast<float>(row.right - row.left - 80), true);
    }
    textBatch_.AddText(nameLabel_, static_cast<float>(nameField->rect.left - 110),
                       static_cast<float>(nameField->rect.top - 3), 0, 0.0f, false);
    raceLogo_.Draw();
    // The logo is 60 wide and centred 42 from the panel's left, so it spans 12 to 72; the grey
    // frame uses the same edges, and the race label starts 10 further right.
    const int logoRight = racePanel.left + 42 + 30;
    GetD3DEngine().DrawRect(0xFF808080,
                            GRect{racePanel.left + 12, (racePanel.top + racePanel.bottom) / 2 - 30,
                                  logoRight, (racePanel.top + racePanel.bottom) / 2 + 30});
    DrawChildWindows();
    DrawButtons();
    textBatch_.AddText(currentRaceLabel_, static_cast<float>(logoRight + 10),
                       static_cast<float>(racePanel.top), 0, 0.0f, false);
    textBatch_.AddText(raceName_, static_cast<float>(racePanel.right - 200),
                       static_cast<float>(racePanel.top), 1, 190.0f, false);
    textBatch_.Draw();
    if (textReady)
        text.Flush();
}

void OnStartNewCampaignClicked(intptr_t)
{
    GUI_NewCampaign* dialog = GUI_NewCampaign::Live();
    if (!dialog)
        return;
    // A copy, because CreateAndEnter closes the dialog that owns the field before it uses the
    // name.
    const std::string name = dialog->nameField->GetText();
    if (!IsUsableCampaignName(name))
    {
        // The dialog stays open so the player can change the name.
        GetDebugLog().WriteLine("New campaign refused an unusable name");
        ShowMessage(GetString("CAMPAIGN_NAME_REFUSED_TEXT"), "CAMPAIGN_NAME_REFUSED_TITLE");
        return;
    }
    // A new name goes straight through. An existing one waits for the player's answer, and the
    // dialog stays open behind the question.
    if (!CampaignExists(name))
    {
        CreateAndEnter(name, dialog->mapChooser->GetSelectedMapName());
        return;
    }
    ShowConfirmDialog("CAMPAIGN_NEW_CONFIRM_TITLE", "CAMPAIGN_NEW_CONFIRM_TEXT",
                      OnOverwriteCampaignConfirmed, false);
}

// Runs when the player agrees to overwrite. The name and map are read from the dialog again and
// the name is checked again, as nothing is carried over from the click that asked.
void OnOverwriteCampaignConfirmed(intptr_t)
{
    GUI_NewCampaign* dialog = GUI_NewCampaign::Live();
    if (!dialog)
        return;
    const std::string name = dialog->nameField->GetText();
    if (!IsUsableCampaignName(name))
        return;
    CreateAndEnter(name, dialog->mapChooser->GetSelectedMapName());
}

void OnDifficultyChecked(intptr_t row)
{
    // The value indexes the difficulty rows, so anything but 0, 1 or 2 is dropped before it
    // reaches the state.
    if (row < 0 || row > 2)
        return;
    GetCampaignScreen().State().difficulty.level = static_cast<int>(row);
    // The ticks are set again from the stored level, so one row at most is ticked whatever the
    // click did to the button.
    if (GUI_NewCampaign::Live())
        GUI_NewCampaign::Live()->RefreshDifficultyChecks();
}

void OnChangeRaceClicked(intptr_t)
{
    CloseDialog();
    if (GUI_RaceSelector* old = GUI_RaceSelector::Live())
    {
        // The old selector goes quietly: the new one reopens this dialog when it closes.
        old->campaign = 0;
    }
    OpenRaceSelector(GUI_RaceSelector::CampaignForm);
}
