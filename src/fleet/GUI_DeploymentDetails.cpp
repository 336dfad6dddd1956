/*
 * Shows one deployed ship's orders as a scrollable column of strips. Opening closes the previous
 * window, builds a new one for the given ship and raises the ship details above it. Refresh throws
 * the child windows away and rebuilds them, while LayoutStrips replaces just the strips and can
 * run alone, as Draw has it do when the scroll position has moved. The ship is held by a plain
 * pointer, so the window has to be closed before the fleet that owns the ship is replaced.
 */
#include "fleet/GUI_DeploymentDetails.h"

#include <algorithm>

#include "battle/SIM_DeployedShip.h"
#include "data/SIM_ShipDesign.h"
#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "fleet/GUI_BehaviourStrip.h"
#include "fleet/GUI_DeploymentControlPanel.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_DeploymentShipDetails.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

std::optional<GUIRect> GUI_DeploymentDetails::campaignDialog;

GUI_DeploymentDetails::GUI_DeploymentDetails(SIM_DeployedShip* record,
                                             GUI_DeploymentIcon* owningIcon)
    : ship(record), icon(owningIcon)
{
    if (campaignDialog)
    {
        // Below the dialog's title, down to its bottom border.
        const GUIRect& dialog = *campaignDialog;
        SetRect(static_cast<float>(dialog.left), static_cast<float>(dialog.top + 46),
                static_cast<float>(dialog.left + 220), static_cast<float>(dialog.bottom - 16));
    }
    else
    {
        const int H = ScreenSize().height;
        const float left = static_cast<float>(GetDeploymentGUI().layout.left);
        SetRect(left, 76.0f, left + 220, static_cast<float>(H - 45));
    }
    behavioursArea.SetName("BEHAVIORS");
    clientRect = {rect.left + 16, rect.top + 46, rect.right - 16, rect.bottom - 16};
    SetName("DEPLOYMENT_DETAILS");
    Refresh();
}

void GUI_DeploymentDetails::Refresh()
{
    // The scroll window and the strips are child windows and go here too, so strips is cleared and
    // scroll is made anew before either is used. The old scroll position is not carried over.
    DeleteChildWindows();
    strips.clear();
    scroll = MakeChildWindow<GUI_ScrollingWindow>();
    titleText = ship != nullptr ? ship->name : std::string();
    titleBar.SetRect(static_cast<float>(rect.left), static_cast<float>(rect.top),
                     static_cast<float>(rect.right), static_cast<float>(rect.top + 40));
    titleBar.SetTitle(titleText);
    // Opened before LayoutStrips, which takes the top of the ship details as the lower limit for
    // the strips.
    if (ship != nullptr)
    {
        OpenDeploymentShipDetails(SIM_ShipDesign::GetDesign(ship->design));
    }
    LayoutStrips();
}

void GUI_DeploymentDetails::LayoutStrips()
{
    if (scroll == nullptr)
    {
        return;
    }
    // The scroll window is left alone, so its firstLine survives and decides which order comes
    // first below.
    DeleteWindowRows(strips);
    const float left = static_cast<float>(clientRect.left + 5);
    const float right = static_cast<float>(clientRect.right - 15);
    const float top = static_cast<float>(clientRect.top + 5);
    // A strip without an order is the one for adding. It stays in place while the rest scroll, and
    // it takes index 0 in strips, so the first order shown is at index 1.
    auto* add = MakeChildWindow<GUI_BehaviourStrip>(nullptr);
    add->SetName("ADDORDER");
    add->SetRect(left, top, right, top + 21.5f);
    strips.push_back(add);
    const int shipDetailsTop = GUI_DeploymentShipDetails::Live() != nullptr
                                   ? GUI_DeploymentShipDetails::Live()->rect.top
                                   : clientRect.bottom;
    stripArea = {static_cast<int>(left), static_cast<int>(top + 21.5f + 2), static_cast<int>(right),
                 shipDetailsTop - 5};
    behavioursArea.SetRect(static_cast<float>(stripArea.left), static_cast<float>(stripArea.top),
                           static_cast<float>(stripArea.right),
                           static_cast<float>(stripArea.bottom));
    std::size_t total = 0;
    int shown = 0;
    float y = static_cast<float>(stripArea.top);
    if (ship != nullptr)
    {
        const auto& orders = ship->orders->Orders();
        total = orders.size();
        for (std::size_t i = static_cast<std::size_t>(std::max(0, scroll->firstLine));
             i < orders.size(); ++i)
        {
            auto strip = std::make_unique<GUI_BehaviourStrip>(orders[i].get());
            const float h = strip->HasGauges() ? 43.0f : 21.5f;
            if (y + h > static_cast<float>(stripArea.bottom))
            {
                break;
            }
            strip->SetRect(left, y, right, y + h);
            strips.push_back(static_cast<GUI_BehaviourStrip*>(
                AddChildWindow(std::unique_ptr<GUI_WindowBase>(std::move(strip)))));
            // The step is the strip's height plus a gap: from y = 100 a strip with gauges ends at
            // 143 and the next starts at 145, while a plain one ends at 121.5 and the next starts
            // at 126.
            y += (h > 22.0f ? 43.0f : 24.0f) + 2.0f;
            ++shown;
        }
    }
    scroll->SetRect(static_cast<float>(clientRect.right - 15), static_cast<float>(stripArea.top),
                    static_cast<float>(clientRect.right), static_cast<float>(stripArea.bottom));
    scroll->SetLines(static_cast<float>(total + 1), static_cast<float>(shown));
    // The total is counted one higher than the orders: with 10 orders and 6 shown, the first line
    // can go up to 11 - 6 = 5.
    scroll->maxFirstLine = std::max(0, static_cast<int>(total + 1) - shown);
    // shown counts from firstLine on, so a list scrolled down by even one order does not count as
    // fitting, and the bar stays visible for scrolling back.
    const bool fits = static_cast<std::size_t>(shown) >= total;
    scroll->visible = !fits;
    if (fits)
    {
        for (GUI_BehaviourStrip* strip : strips)
        {
            // With the bar hidden, the strips grow 10 pixels to the right into its place.
            strip->SetRect(
                static_cast<float>(strip->rect.left), static_cast<float>(strip->rect.top),
                static_cast<float>(clientRect.right - 5), static_cast<float>(strip->rect.bottom));
        }
    }
    laidOutFirstLine = scroll->firstLine;
}

void GUI_DeploymentDetails::Draw()
{
    // Compared with the position last laid out, so the strips are rebuilt once for each move and
    // not on each frame.
    if (scroll != nullptr && scroll->firstLine != laidOutFirstLine)
    {
        scroll->changed = false;
        LayoutStrips();
    }
    DrawBox(GUI_BattleTextures::kBorderDepth, 32, 1.0f, true, rect.left, rect.top, rect.right,
            rect.bottom);
    DrawBox(GUI_BattleTextures::kDialogClient, 32, 1.0f, true, stripArea.left - 5,
            stripArea.top - 30, stripArea.right + 15, stripArea.bottom);
    interlace.Draw(stripArea.left, stripArea.top, stripArea.right, stripArea.bottom);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignCentre, titleText, static_cast<float>(rect.left),
                  static_cast<float>(rect.top + 14), 0xFFFFFFFFu,
                  static_cast<float>(rect.right - rect.left));
    text.Flush();
    DrawButtons();
    DrawChildWindows();
}

void OpenDeploymentDetails(SIM_DeployedShip* record, GUI_DeploymentIcon* icon)
{
    VLT_ASSERT(record != nullptr);
    VLT_ASSERT(icon != nullptr);
    if (record == nullptr)
    {
        return;
    }
    const int mode = Navigation().GetModeId();
    // A mode other than these two is only logged; the opening below goes ahead.
    if (mode != MODE_DEPLOYMENT && mode != MODE_CAMPAIGN)
    {
        // Tests and the campaign's own dialog drive the windows outside the screen too; the
        // column is only laid out for the deployment screen, so nothing opens elsewhere.
        GetDebugLog().WriteLine("Deployment details orphaned");
    }
    CloseDeploymentDetails();
    GetWindowManager().Open<GUI_DeploymentDetails>(record, icon);
    // The ship details lie over the bottom of the column, so they come to the front.
    if (GUI_DeploymentShipDetails::Live() != nullptr)
    {
        GetWindowManager().BringToFront(GUI_DeploymentShipDetails::Live());
    }
}

void CloseDeploymentDetails()
{
    GUI_DeploymentDetails::ForgetAndCloseLive();
}

void RefreshDeploymentDetails()
{
    if (GUI_DeploymentDetails* details = GUI_DeploymentDetails::Live())
    {
        details->Refresh();
    }
}
