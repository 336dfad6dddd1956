#pragma once
#include <memory>
#include <string>
#include <vector>

#include "campaign/SIM_CampaignRef.h"
#include "engine/CTexturedSprite.h"
#include "engine/GOrderedRegistry.h"
#include "gui/GUI_WindowBase.h"

class SIM_CampaignFleet;
class GUI_Tooltip;

// A player fleet's icon under its world. It shows whether the fleet may move, has moved or
// waits for a battle; a click opens the fleet's details, a drag moves the fleet to a linked
// world, and a drop onto another fleet's icon at the same world merges the two.
class GUI_PlayerFleetIcon : public GUI_WindowBase
{
public:
    static constexpr const char* kFrameTexture = "encounter_icon.dds";
    static constexpr const char* kSymbolTexture = "campaign_icons.dds";
    static constexpr int kStatusMoved = 0;
    static constexpr int kStatusBattlePending = 1;
    static constexpr int kStatusMovable = 2;
    // The mouse must travel this far before the reachable worlds light up.
    static constexpr float kReachabilityDistance = 60.0f;
    // A press released closer than this to where it began is a click.
    static constexpr float kClickDistance = 8.0f;
    static constexpr int kDragSound = 4;
    static constexpr int kDropSound = 5;

    // What a drop did, for the screens and the tests.
    enum class DropOutcome
    {
        Merged,
        MovedAlready,
        Moved,
        NotTaken,
    };

    explicit GUI_PlayerFleetIcon(SIM_CampaignFleet* fleet);
    ~GUI_PlayerFleetIcon() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;
    // Refused, with a notice on the map, while the fleet waits for a battle.
    void BeginDrag() override;
    void OnDragEnd() override;
    virtual void RefreshStatus();

    void SetActive(bool flag) { lit = flag; }
    // The arrow that shows, while dragging, where the fleet would go and how.
    void UpdateMovePreview();
    // The drop rules, in order: merge, a fleet that has moved, a world that takes it.
    DropOutcome Drop();
    // Every icon refreshes its status at its next drawing.
    static void InvalidateAll();
    // The silhouettes and moved marks queued by this frame's icons, in two passes.
    static void FlushQueuedSprites();
    // Carries out a merge queued by a drop and rebuilds the icons of that world. The campaign
    // calls it once a frame, after everything is drawn.
    static void ExecuteQueuedMerge();
    static const GOrderedRegistry<GUI_PlayerFleetIcon>& AllIcons()
    {
        return LiveObjects<GUI_PlayerFleetIcon>();
    }
    static GUI_PlayerFleetIcon* Dragged() { return dragged_; }
    // Another fleet's icon under the mouse, or null.
    static GUI_PlayerFleetIcon* IconUnderMouse(const GUI_PlayerFleetIcon* except);

    // Null once the fleet is gone: the icon then shows nothing until its world rebuilds it.
    SIM_CampaignFleetRef fleet;
    int status = 3;
    bool refreshPending = false;
    bool pressed = false;
    float pressX = 0.0f;
    float pressY = 0.0f;
    float dragStartX = 0.0f;
    float dragStartY = 0.0f;
    bool leftDragStart = false;
    bool lit = true;
    bool showPicture = true;
    bool haveFrame = false;
    bool haveSymbols = false;
    float nearFade = 0.0f;
    float farFade = 0.0f;
    std::string hitpointsText;
    std::string battlePendingText;
    std::string movedText;
    std::string newShipsText;
    std::string repairedText;
    CTexturedSprite frame;
    CTexturedSprite hull;
    CTexturedSprite symbol;
    CTexturedSprite movedMark;
    std::unique_ptr<GUI_Tooltip> tooltip;

private:
    void DrawViews();
    void DrawSilhouette();
    void CheckClick();

    static GUI_PlayerFleetIcon* dragged_;
    static std::vector<CTexturedSprite> silhouetteQueue_;
    static std::vector<CTexturedSprite> movedMarkQueue_;
    GOrderedRegistry<GUI_PlayerFleetIcon>::Link listed_{LiveObjects<GUI_PlayerFleetIcon>(), this};
};
