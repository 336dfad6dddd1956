/*
 * Keeps the column of ships that still wait to be placed and hands them over to the map and back.
 * The picker owns one icon per ship for its whole life, while the lists of waiting, placed and
 * shown icons only point at them. Placing a ship moves its icon from waiting to placed, returning
 * it moves it back, and each move lays the visible rows out again. The player's fleet itself
 * belongs to the live dialog, which must exist when the picker is constructed.
 */
#include "campaignui/GUI_CampaignDeploymentPicker.h"

#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_DeployedShip.h"
#include "campaign/SIM_CampaignDeployment.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaignui/GUI_CampaignDeployment.h"
#include "campaignui/GUI_CampaignShipIcon.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ScrollingWindow.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* kPickerSource = "..\\src\\GUI_CampaignDeploymentPicker";
}

GUI_CampaignDeploymentPicker::GUI_CampaignDeploymentPicker()
{
    scroller = MakeChildWindow<GUI_ScrollingWindow>();
    firstLayout = true;
    BuildIcons();
}

// Defined here, where GUI_CampaignShipIcon is a complete type, as destroying the owned icons
// requires.
GUI_CampaignDeploymentPicker::~GUI_CampaignDeploymentPicker() = default;

void GUI_CampaignDeploymentPicker::BuildIcons()
{
    GUI_CampaignDeployment* dialog = GUI_CampaignDeployment::Live();
    ReportAssertFailure(dialog != nullptr, kPickerSource, 192);
    if (!dialog)
    {
        return;
    }
    for (SIM_CampaignFleet* fleet : dialog->LiveFleets())
    {
        ReportAssertFailure(fleet != nullptr, kPickerSource, 197);
        if (!fleet)
        {
            continue;
        }
        for (SIM_CampaignShip* ship : fleet->ships)
        {
            // icons_ owns the object; waiting gets a bare pointer that stays valid as icons_
            // grows, since each icon has its own allocation.
            icons_.push_back(std::make_unique<GUI_CampaignShipIcon>(ship));
            waiting.push_back(icons_.back().get());
        }
    }
}

void GUI_CampaignDeploymentPicker::Layout()
{
    columns = 2;
    scroller->SetRect(static_cast<float>(rect.right - 20), static_cast<float>(rect.top + 10),
                      static_cast<float>(rect.right - 5), static_cast<float>(rect.bottom - 10));
    Relayout();
}

// Rebuilds shown from waiting, two icons to a row, starting at the scroller's first line. With
// firstLine 2 and two columns, the first four icons are skipped.
void GUI_CampaignDeploymentPicker::Relayout()
{
    shown.clear();
    int y = rect.top;
    const int first = scroller->firstLine * columns;
    // Only the first layout staggers the icons' appearance, with delays of 0, one step, two steps
    // and so on; later ones show them all at once.
    const float step = firstLayout ? kAppearStepMs : 0.0f;
    firstLayout = false;
    float delay = 0.0f;
    int rows = 0;
    bool rightHand = false;
    for (int i = 0; i < static_cast<int>(waiting.size()); ++i)
    {
        GUI_CampaignShipIcon* icon = waiting[static_cast<std::size_t>(i)];
        // A row is shown only if it ends above the panel's bottom edge. Since y moves on after the
        // right-hand icon, both icons of a row pass or fail this test together.
        if (i < first || y >= rect.bottom - kIconHeight)
        {
            continue;
        }
        shown.push_back(icon);
        icon->appearanceDelay = delay;
        icon->appearanceTime = 0.0f;
        delay += step;
        if (!rightHand)
        {
            icon->SetRect(static_cast<float>(rect.left), static_cast<float>(y),
                          static_cast<float>(rect.left + kIconWidth),
                          static_cast<float>(y + kIconHeight));
            // Counted on the left-hand icon, so a last row with a single ship counts as a row.
            ++rows;
            rightHand = true;
        }
        else
        {
            icon->SetRect(static_cast<float>(rect.left + kIconWidth), static_cast<float>(y),
                          static_cast<float>(rect.left + 2 * kIconWidth),
                          static_cast<float>(y + kIconHeight));
            y += kIconHeight;
            rightHand = false;
        }
    }
    shownRows = rows;
    // Divided as floats and rounded up: 5 ships in 2 columns need 3 lines, where whole-number
    // division would give 2 and hide the last ship.
    const int total = static_cast<int>(
        std::ceil(static_cast<float>(waiting.size()) / static_cast<float>(columns)));
    scroller->SetLines(static_cast<float>(total), static_cast<float>(rows));
}

void GUI_CampaignDeploymentPicker::Draw()
{
    // Scrolling only sets this flag; the icons are moved here, before anything is drawn from the
    // shown list.
    if (scroller->changed)
    {
        scroller->changed = false;
        Relayout();
    }
    DrawClientPanel(rect);
    GetTextRenderer().SetFont("zekton16.dds", 16.0f);
    DrawChildWindows();
    for (GUI_CampaignShipIcon* icon : shown)
    {
        icon->Draw();
    }
    GUI_CampaignShipIcon::DrawQueued();
    GetTextRenderer().Flush();
}

bool GUI_CampaignDeploymentPicker::OnClick(float x, float y)
{
    // Loops over a copy, because a click that deploys a ship leads to MarkDeployed and Relayout,
    // which clears shown in the middle of the loop.
    for (GUI_CampaignShipIcon* icon : std::vector<GUI_CampaignShipIcon*>(shown))
    {
        if (icon->OnClick(x, y))
        {
            return true;
        }
    }
    return GUI_WindowBase::OnClick(x, y);
}

void GUI_CampaignDeploymentPicker::MarkDeployed(GUI_CampaignShipIcon* shipIcon,
                                                GUI_DeploymentIcon* deploymentIcon)
{
    // The icon changes lists but is not destroyed, so shipIcon stays valid for the caller.
    waiting.erase(std::remove(waiting.begin(), waiting.end(), shipIcon), waiting.end());
    placed.push_back(shipIcon);
    shipIcon->deploymentIcon = deploymentIcon;
    Relayout();
}

void GUI_CampaignDeploymentPicker::ReturnIcon(GUI_DeploymentIcon& deploymentIcon)
{
    GUI_CampaignDeployment* dialog = GUI_CampaignDeployment::Live();
    if (dialog && dialog->playerFleet && deploymentIcon.ship)
    {
        const auto& ships = dialog->playerFleet->Ships();
        // Checked by pointer first, as RemoveShip is meant for a record that is in this fleet, and
        // the icon's ship may already have been taken out.
        if (std::find(ships.begin(), ships.end(), deploymentIcon.ship) != ships.end())
        {
            dialog->playerFleet->RemoveShip(*deploymentIcon.ship);
        }
    }
    auto found = std::find_if(placed.begin(), placed.end(),
                              [&](GUI_CampaignShipIcon* icon)
                              { return icon->deploymentIcon == &deploymentIcon; });
    if (found == placed.end())
    {
        // Not one of ours: nothing to give back (the game goes on).
        VLT_WARNING("Failed to put icon back");
    }
    else
    {
        GUI_CampaignShipIcon* icon = *found;
        placed.erase(found);
        icon->deploymentIcon = nullptr;
        // A returned ship goes to the end of the waiting list, not to its old slot.
        waiting.push_back(icon);
        Relayout();
    }
    if (dialog)
    {
        // Runs after the record has left the fleet, so FIGHT is disabled again when a committed
        // ship comes back.
        dialog->RefreshFightButton();
    }
}

GUI_CampaignShipIcon* GUI_CampaignDeploymentPicker::FindShipIcon(int shipId,
                                                                 const std::string& name) const
{
    // Searches only the waiting ships, so a ship already placed is not found a second time. Id and
    // name must both match.
    for (GUI_CampaignShipIcon* icon : waiting)
    {
        if (icon->ship && icon->ship->id == shipId && icon->ship->name == name)
        {
            return icon;
        }
    }
    return nullptr;
}

// The record must already be in the player's fleet. The position is taken as it is, without a zone
// check; LoadLastDeployment makes that check on the returned icon.
GUI_DeploymentIcon* GUI_CampaignDeploymentPicker::PlaceRecord(GUI_CampaignShipIcon* shipIcon,
                                                              SIM_DeployedShip& record)
{
    GUI_DeploymentIcon& icon = GUI_DeploymentIcon::Create(DeploymentIconOwner::Campaign);
    icon.SetShip(&record);
    icon.SetMapPosition(record.x, record.y);
    icon.UpdateSize();
    MarkDeployed(shipIcon, &icon);
    return &icon;
}

void GUI_CampaignDeploymentPicker::AutoDeploy()
{
    GUI_CampaignDeployment* dialog = GUI_CampaignDeployment::Live();
    ReportAssertFailure(dialog != nullptr && dialog->world != nullptr, kPickerSource, 264);
    if (!dialog || !dialog->world || !dialog->playerFleet)
    {
        return;
    }
    // Only the waiting ships: a ship placed by hand keeps its place and its cell.
    std::vector<SIM_DeployedShip*> added =
        AutoDeployWaiting(dialog->LiveFleets(), *dialog->world, *dialog->playerFleet);
    for (SIM_DeployedShip* record : added)
    {
        GUI_CampaignShipIcon* shipIcon = nullptr;
        // The icon is found first and placed after the loop, because PlaceRecord erases it from
        // waiting, which would break a loop still running over that list. The id alone is enough
        // here, as the records were made from the ships just now.
        for (GUI_CampaignShipIcon* icon : waiting)
        {
            if (icon->ship && icon->ship->id == record->shipid)
            {
                shipIcon = icon;
                break;
            }
        }
        if (shipIcon)
        {
            PlaceRecord(shipIcon, *record);
        }
    }
    GUI_DeploymentIcon::SortList();
    dialog->RefreshFightButton();
}
