#pragma once
#include <cstdint>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class GUI_ButtonBase;
class SIM_CampaignState;
class GUI_IconButton;
class GUI_IconHoldButton;
class GUI_ToggleButton;
class GUI_CampaignPanelButton;

// The star map's controls in the bottom-right corner: zoom in and out (held), the four map
// layers, NEXT TURN, QUIT and the three manager buttons. The star-map window gives it its
// rectangle (790 x 70) and then calls BuildButtons.
class GUI_CampaignControlPanelBttm : public GUI_WindowBase,
                                     public GUI_OneOpen<GUI_CampaignControlPanelBttm>
{
public:
    static constexpr int kWidth = 790;
    static constexpr int kHeight = 70;
    static constexpr const char* kBackground = "camp_cpl_bottom.dds";
    static constexpr const char* kButtons = "camp_cpl_bottom_buttons.dds";
    static constexpr int kMouseOverSound = 2;

    // The controls of the campaign the star map shows.
    explicit GUI_CampaignControlPanelBttm(SIM_CampaignState& campaign);
    ~GUI_CampaignControlPanelBttm() override;

    SIM_CampaignState& Campaign() const { return campaign_; }

    void BuildButtons();
    void Draw() override;
    void Update() override;

    // The button under the mouse whose centre is nearest to it, or null.
    GUI_ButtonBase* ButtonNearestMouse() const;
    // Lights the worlds with a shipyard of the player's while the shipyard-manager button is
    // hovered, and lights every world again afterwards.
    void UpdateShipyardHighlight();

    static void OnZoomIn(intptr_t userData);
    static void OnZoomOut(intptr_t userData);
    static void OnToggleLayer(intptr_t layer);
    static void OnNextTurn(intptr_t userData);
    static void OnQuit(intptr_t userData);
    static void OnFleetManager(intptr_t userData);
    static void OnIncomeManager(intptr_t userData);
    static void OnShipyardManager(intptr_t userData);

    GUI_IconHoldButton* zoomIn = nullptr;
    GUI_IconHoldButton* zoomOut = nullptr;
    GUI_ToggleButton* layerToggles[4] = {};
    GUI_CampaignPanelButton* nextTurn = nullptr;
    GUI_CampaignPanelButton* quit = nullptr;
    GUI_IconButton* fleetManager = nullptr;
    GUI_IconButton* incomeManager = nullptr;
    GUI_IconButton* shipyardManager = nullptr;
    GUI_ButtonBase* lastHovered = nullptr;
    CTexturedSprite background;
    bool shipyardHighlight = false;

private:
    SIM_CampaignState& campaign_;
};
