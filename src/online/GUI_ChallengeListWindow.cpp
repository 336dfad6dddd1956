/*
 * Builds the challenge list screen's window, places its buttons and ties them to the table. The
 * table is created, given the client rectangle, set up, handed the saved filters and then filled,
 * in that order. A click on a filter goes through OnFilterToggled to ToggleFilter, which changes
 * the table's filter array, refills the rows and saves the option. Refresh hands over to the
 * table's download, while the two buttons at the right switch the game mode.
 */
#include "online/GUI_ChallengeListWindow.h"

#include "app/SIM_Options.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CheckButton.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "online/GUI_ChallengeListClientWindow.h"
#include "tutorial/GUI_Tutorial.h"

namespace
{
struct FilterButton
{
    const char* key;
    int left;
    int top; // from the bottom edge
};
// The index of an entry is the filter's number, so the order must match kFilterOptions and the
// table's Filter values.
constexpr std::array<FilterButton, 4> kFilterButtons = {{
    {"CHALLENGE_LIST_SHOWLOCAL", 270, 81},
    {"CHALLENGE_LIST_SHOWPERSONAL", 510, 81},
    {"CHALLENGE_LIST_SHOWPOSTED", 270, 49},
    {"CHALLENGE_LIST_SHOWALL", 510, 49},
}};

void OnCustom(intptr_t)
{
    GetTransition().Begin();
    Navigation().SetMode(MODE_SCENARIOEDITOR);
}

void OnMessages(intptr_t)
{
    GetTransition().Begin();
    Navigation().SetMode(MODE_ONLINEMESSAGES);
}

void OnFilterToggled(intptr_t filter)
{
    // The window is looked up at the click, so a click that comes when none is live does nothing.
    if (GUI_ChallengeListWindow::Live() != nullptr)
        GUI_ChallengeListWindow::Live()->ToggleFilter(static_cast<int>(filter));
}
} // namespace

GUI_ChallengeListWindow::GUI_ChallengeListWindow() : GUI_Dialog(false)
{
    SetRect(0, 0, 1024, 684);
    CentreOnScreen();
    // Set before UpdateClientRect, whose rectangle becomes the table's. The bottom border of 85
    // leaves room for the filter buttons, which reach up to 81 above the lower edge.
    sideBorder = 12.0f;
    bottomBorder = 85.0f;
    UpdateClientRect();
    SetTitle("CHALLENGELIST_TITLE");
    const float L = static_cast<float>(rect.left);
    const float R = static_cast<float>(rect.right);
    const float B = static_cast<float>(rect.bottom);
    refreshButton = MakeButton<GUI_ButtonText>(
        [this](intptr_t)
        {
            if (table != nullptr)
                table->Rebuild(true);
        },
        "CHALLENGES_REFRESH", 0);
    refreshButton->SetTooltip(GetString("TOOLTIP_CHALLENGES_REFRESH"), GUI_Tooltip::kButtonDelay);
    refreshButton->SetRect(L + 20, B - 45, L + 220, B - 25);
    customButton = MakeButton<GUI_ButtonText>(OnCustom, "CHALLENGES_CUSTOM", 0);
    customButton->SetTooltip(GetString("CHALLENGES_CUSTOM_TOOLTIP"), GUI_Tooltip::kButtonDelay);
    customButton->SetRect(R - 220, B - 65, R - 20, B - 45);
    messagesButton = MakeButton<GUI_ButtonText>(OnMessages, "CHALLENGES_MESSAGES", 0);
    messagesButton->SetTooltip(GetString("CHALLENGES_MESSAGES_TOOLTIP"), GUI_Tooltip::kButtonDelay);
    messagesButton->SetRect(R - 220, B - 30, R - 20, B - 10);
    GetTutorial().LaunchTutorial("CHALLENGES");

    table = MakeChildWindow<GUI_ChallengeListClientWindow>(true);
    table->SetRect(static_cast<float>(clientRect.left), static_cast<float>(clientRect.top),
                   static_cast<float>(clientRect.right), static_cast<float>(clientRect.bottom));
    // The filters are still off here, so this first fill lists no rows; the Rebuild below, after
    // the options are read, brings them in.
    table->SetupColumns();
    SIM_Options& options = GetOptions();
    for (std::size_t i = 0; i < kFilterOptions.size(); ++i)
        table->filters[i] = options.GetVariable(kFilterOptions[i]) != 0.0f;
    for (std::size_t i = 0; i < kFilterButtons.size(); ++i)
    {
        const FilterButton& place = kFilterButtons[i];
        GUI_CheckButton* check =
            MakeButton<GUI_CheckButton>(OnFilterToggled, place.key, static_cast<intptr_t>(i));
        check->SetTooltip(GetString(std::string(place.key) + "_TOOLTIP"),
                          GUI_Tooltip::kButtonDelay);
        // Each button is 240 wide and 30 high. The first spans L + 270 to L + 510 and B - 81 to B
        // - 51, and its right neighbour begins at L + 510.
        check->SetRect(L + static_cast<float>(place.left), B - static_cast<float>(place.top),
                       L + static_cast<float>(place.left + 240),
                       B - static_cast<float>(place.top - 30));
        check->ticked = table->filters[i];
        filterButtons[i] = check;
    }
    table->Rebuild(false);
    // Draw paints the buttons itself, after the client panel.
    drawButtons = false;
}

void GUI_ChallengeListWindow::ToggleFilter(int filter)
{
    if (filter < 0 || filter >= static_cast<int>(kFilterOptions.size()) || table == nullptr)
        return;
    const auto i = static_cast<std::size_t>(filter);
    table->filters[i] = !table->filters[i];
    // Fewer records may pass now, and an old scroll position could lie beyond their end. FillRows
    // suffices after this, since the records and their order are unchanged.
    if (table->scroll != nullptr)
        table->scroll->firstLine = 0;
    table->FillRows();
    SIM_Options& options = GetOptions();
    options.SetVariable(kFilterOptions[i], table->filters[i] ? 1.0f : 0.0f);
    options.Save();
}

void GUI_ChallengeListWindow::Draw()
{
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    DrawButtons();
    DrawChildWindows();
}
