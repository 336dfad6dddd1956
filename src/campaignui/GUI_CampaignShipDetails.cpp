/*
 * Builds and runs the window for one campaign ship: its design with the damage, and three buttons
 * that scrap it, rename it or show its log. Open closes the window already there, lets the
 * constructor size and fill the new one, then moves it to the saved position. The ship is held by
 * a handle that reads null once the ship is gone, so Update, Draw and the button actions test it
 * before use. Rename and ShowLog are static and work on the ship passed in, so they need no open
 * window.
 */
#include "campaignui/GUI_CampaignShipDetails.h"

#include <cmath>

#include "campaign/SIM_CampaignScreens.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignShipsLog.h"
#include "campaignui/GUI_CampaignDesignDetails.h"
#include "campaignui/GUI_ScrapShip.h"
#include "campaignui/GUI_ShipsLog.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_RandomShipName.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"

namespace
{
// Empty slots are left out, so the window grows with the modules fitted and not with the size of
// the hull. A missing ship or design counts as 0.
int PlacedModules(const SIM_CampaignShip* ship)
{
    if (ship == nullptr || ship->design == nullptr)
        return 0;
    int n = 0;
    for (const auto& slot : ship->design->slots)
    {
        if (slot.moduleType != nullptr)
            ++n;
    }
    return n;
}
} // namespace

// Rows round up: 0 modules give 0 rows, 5 give 1 and 6 give 2. With 11 modules there are 3 rows,
// so the height is topBorder + 324 + 132. The 36 equals the bottomBorder set in the constructor;
// change them together.
int GUI_CampaignShipDetails::HeightFor(int modules, float topBorder)
{
    const int rows = (modules + 4) / 5;
    return static_cast<int>(topBorder) + 36 + 273 + 15 + 44 * rows;
}

GUI_CampaignShipDetails::GUI_CampaignShipDetails(SIM_CampaignShip* shown)
    : GUI_ShinyDialog(true), ship(shown)
{
    VLT_ASSERT(ship != nullptr);
    bottomBorder = 36.0f;
    const float w = 2.0f * sideBorder + kPanelWidth;
    const float h = static_cast<float>(HeightFor(PlacedModules(ship.Get()), topBorder));
    SetRect(0.0f, 0.0f, w, h);
    SetName(kElementName);
    CentreOnScreen();
    UpdateClientRect();
    if (ship != nullptr && ship->design != nullptr && ship->design->hull != nullptr)
        hull.SetTexture(ship->design->hull->GetSprite());
    // The design details of this ship, with its damage, over the client area; they move with
    // the dialog.
    if (ship != nullptr && ship->design != nullptr)
    {
        auto* panel = MakeChildWindow<GUI_CampaignDesignDetails>();
        panel->SetRect(static_cast<float>(clientRect.left), static_cast<float>(clientRect.top),
                       static_cast<float>(clientRect.right), static_cast<float>(clientRect.bottom));
        // Laid out first: the module grid goes below the summary that Layout places.
        panel->Layout();
        panel->SetShipOrDesign(ship.Get(), ship->design);
        AddChild(panel);
        designPanel = panel;
    }
    // Only the dialog on show answers its buttons, and only while its ship is there.
    auto add = [&](void (*action)(SIM_CampaignShip*), const char* key)
    {
        GUI_ButtonText* button = MakeButton<GUI_ButtonText>(
            [this, action](intptr_t)
            {
                if (Live() == this && ship != nullptr)
                    action(ship.Get());
            },
            key, 0);
        // Each key needs a partner in the string table: CAMPAIGN_SHIP_LOG takes its tooltip from
        // CAMPAIGN_SHIP_LOG_TOOLTIP.
        button->SetTooltip(GetString(std::string(key) + "_TOOLTIP"), 60);
        return button;
    };
    scrapButton =
        add([](SIM_CampaignShip* shown) { GUI_ScrapShip::Open(shown); }, "CAMPAIGN_SHIP_SCRAP");
    renameButton = add(&Rename, "CAMPAIGN_SHIP_RENAME");
    logButton = add(&ShowLog, "CAMPAIGN_SHIP_LOG");
    draggable = true;
    SetTitleText(ship != nullptr ? ship->name : std::string());
    Layout();
}

GUI_CampaignShipDetails::~GUI_CampaignShipDetails()
{
    Forget();
    SavePosition();
}

// Each button gets a third of the client width, rounded down: 230 pixels give 76 each and leave 2
// free at the right. They are 20 high and hang from the window's bottom edge, inside the 36 pixel
// border. A button not made yet is skipped, but its third stays empty.
void GUI_CampaignShipDetails::Layout()
{
    UpdateClientRect();
    const int w = (clientRect.right - clientRect.left) / 3;
    const float b = static_cast<float>(rect.bottom);
    GUI_ButtonText* buttons[3] = {scrapButton, renameButton, logButton};
    for (int k = 0; k < 3; ++k)
    {
        if (buttons[k] == nullptr)
            continue;
        const float x = static_cast<float>(clientRect.left + k * w);
        buttons[k]->SetRect(x, b - 28.0f, x + static_cast<float>(w), b - 8.0f);
    }
}

GUI_CampaignShipDetails* GUI_CampaignShipDetails::Open(SIM_CampaignShip* shown)
{
    ForgetAndCloseLive();
    GUI_CampaignShipDetails* dialog = GetWindowManager().Open<GUI_CampaignShipDetails>(shown);
    // The saved position may not suit this window's height, which varies with the ship's modules,
    // so it is clamped after being restored. The constructor placed the buttons for the centred
    // position, hence the second Layout.
    dialog->RestorePosition();
    dialog->ClampToScreen();
    dialog->Layout();
    return dialog;
}

void GUI_CampaignShipDetails::Rename(SIM_CampaignShip* renamed)
{
    if (renamed == nullptr)
        return;
    // By handle: the ship may be scrapped while the naming dialog is open (and its id given
    // to a new ship).
    OpenRandomShipNameFor(renamed->name,
                          [shown = SIM_CampaignShipRef(renamed)](const std::string& name)
                          {
                              SIM_CampaignShip* ship = shown.Get();
                              // An empty name leaves the ship as it was.
                              if (ship == nullptr || name.empty())
                                  return;
                              ship->SetName(name);
                              // By the time the name is chosen the window may be closed or show
                              // another ship, so the title changes only if it still shows this
                              // one.
                              if (Live() != nullptr && Live()->ship == ship)
                                  Live()->SetTitleText(name);
                              CampaignScreensHook()->RefreshFleetDetails();
                          });
}

void GUI_CampaignShipDetails::ShowLog(SIM_CampaignShip* ship)
{
    // A ship without a log opens nothing.
    if (ship != nullptr && ship->log != nullptr)
        GUI_ShipsLog::Open(*ship->log);
}

void GUI_CampaignShipDetails::Update()
{
    if (ship == nullptr)
    {
        visible = false;
        // Deletion is queued because this method is still running on the window; hiding it keeps
        // it off the screen until then.
        GetWindowManager().QueueDelete(this);
        return;
    }
    GUI_ShinyDialog::Update();
}

void GUI_CampaignShipDetails::Draw()
{
    if (ship == nullptr)
        return;
    if (DrawOpeningStep())
        return;
    // The window can be dragged, so the buttons are placed again at each frame.
    Layout();
    GUI_Dialog::Draw();
    // The constructor makes the panel for a ship with a design, so this plainer view serves a ship
    // that had none.
    if (designPanel == nullptr)
        DrawSummary();
    DrawChildWindows();
    GetTextRenderer().Flush();
}

// The hull is a square of 200 pixels centred 120 below the client top, so it ends at 220 and the
// text starts at 230. The design name, if there is one, pushes the integrity line down by 20.
// Integrity is a fraction: 0.75 shows as 75%.
void GUI_CampaignShipDetails::DrawSummary()
{
    if (ship == nullptr)
        return;
    const float side = kPanelWidth - 30.0f;
    hull.width = side;
    hull.height = side;
    hull.SetPosition(static_cast<float>(clientRect.left + clientRect.right) / 2.0f,
                     static_cast<float>(clientRect.top) + 20.0f + side / 2.0f);
    hull.Draw();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    const std::string line = FormatText("%s: %.0f%%", GetString("CAMPAIGN_ICON_INTEGRITY").c_str(),
                                        ship->integrity * 100.0f);
    const float x = static_cast<float>(clientRect.left + 10);
    float y = static_cast<float>(clientRect.top) + 30.0f + side;
    if (ship->design != nullptr)
    {
        text.DrawText(LibTextRenderer::AlignLeft, ship->design->guiname, x, y, 0xFFFFFFFFu);
        y += 20.0f;
    }
    text.DrawText(LibTextRenderer::AlignLeft, line, x, y, 0xFFFFFFFFu);
}
