#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "campaign/SIM_CampaignRef.h"
#include "engine/GTimer.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_ShinyDialog.h"

class GUI_ButtonText;
class GUI_CampaignShipIcon;
class GUI_ScrollingWindow;
class SIM_CampaignFleet;
class SIM_CampaignShip;
class SIM_CampaignState;

// One player fleet as a grid of ship icons with its total cost and hit points. Ships are
// dragged between the windows of fleets at one world, dropped on a fighter squadron of their
// own design to fill it, or dropped on empty space to become a fleet of their own. Several
// may be open, one per fleet; the front-most is the last of AllOpen.
class GUI_CampaignFleetDetails : public GUI_ShinyDialog
{
public:
    static constexpr int kWidth = 500;
    static constexpr int kColumns = 7;
    static constexpr int kCellWidth = 64;
    static constexpr int kCellHeight = 78;
    static constexpr int kMaxRows = 6;
    static constexpr int kFullSquadron = 16;
    static constexpr float kAppearanceStep = 35.0f;

    explicit GUI_CampaignFleetDetails(SIM_CampaignFleet* fleet);
    ~GUI_CampaignFleetDetails() override;

    void Draw() override;
    void Update() override;
    void BringToFront() override;

    // Rows of icons a fleet of that many ships shows at once, and the window's height.
    static int RowsFor(int shipCount);
    static int HeightFor(int shipCount);

    static const std::vector<GUI_CampaignFleetDetails*>& AllOpen() { return allOpen_; }
    // Brings the fleet's window to the front, or opens one.
    static GUI_CampaignFleetDetails* Open(SIM_CampaignFleet* fleet);
    static GUI_CampaignFleetDetails* Find(const SIM_CampaignFleet* fleet);
    static void CloseAll();
    // Windows of fleets with ships rebuild at their next frame; the others close.
    static void RefreshAll();
    // The fleet is being deleted: its window lets go of it and closes.
    static void FleetGone(const SIM_CampaignFleet* fleet);
    // The end of a drag of a ship icon of one of these windows.
    static void OnShipIconDropped(GUI_CampaignShipIcon* icon);
    // The ships whose icons are picked, each once.
    static std::vector<SIM_CampaignShip*> SelectedShips();

    static bool IconLessByHull(const GUI_CampaignShipIcon* a, const GUI_CampaignShipIcon* b);
    // The dropped squadron takes the other's fighters up to a full squadron; an emptied
    // squadron leaves its fleet and the campaign.
    static void MergeSquadrons(SIM_CampaignShip* dropped, SIM_CampaignShip* other);
    // One merge of two part-filled fighter squadrons of one design in the working list (ships
    // of the campaign, which logs each step); false when no pair is left. A test-only step
    // merges nothing.
    static bool MergeStep(SIM_CampaignState& campaign, std::vector<SIM_CampaignShip*>& working,
                          bool testOnly);
    static bool CanMerge(const SIM_CampaignFleet& fleet);
    // Merges every fighter squadron of the fleet that can be merged.
    void AutoMerge();

    void OnRepair();
    void OnRename();
    void OnBuild();
    void OnMerge();

    void RebuildIcons();
    void LayoutIcons();
    void RefreshBuildState();
    void RefreshRepairState();

    // Null once the fleet is gone (the window then closes).
    SIM_CampaignFleetRef fleet;
    // In display order; the visible ones are child windows, the others wait in parked_.
    std::vector<GUI_CampaignShipIcon*> icons;
    GUI_ButtonText* repairButton = nullptr;
    GUI_ButtonText* renameButton = nullptr;
    GUI_ButtonText* buildButton = nullptr;
    GUI_ButtonText* mergeButton = nullptr;
    GUI_ScrollingWindow* scroller = nullptr;
    GUI_Interlace interlace;
    GTimer iconTimer;
    bool firstLayout = true;
    bool rebuild = false;
    bool relayout = false;
    std::string costLabel;
    std::string hitPointsLabel;
    std::string costText;
    std::string hitPointsText;
    int placedRows = 0;

private:
    struct Cell
    {
        GUI_CampaignShipIcon* icon = nullptr;
        int offsetX = 0;
        int offsetY = 0;
    };
    // The window whose icon it is, or null.
    static GUI_CampaignFleetDetails* OwnerOf(const GUI_CampaignShipIcon* icon);
    // A fighter dropped on another squadron of its design in its own window.
    bool TryDropMerge(GUI_CampaignShipIcon* icon);
    void MoveShipsHere(SIM_CampaignShip* dropped);
    void DetachIcons();
    void DeleteIcons();
    // The laid-out icons follow the window (a dragged one follows the mouse).
    void PlaceIcons();
    void DrawBoxes();

    std::vector<std::unique_ptr<GUI_WindowBase>> parked_;
    std::vector<Cell> cells_;
    static std::vector<GUI_CampaignFleetDetails*> allOpen_;
};
