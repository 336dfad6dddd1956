#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "engine/GUI_BaseElement.h"
#include "gui/GUI_Tooltip.h"

class GUI_DeploymentRangeCircle;
class SIM_DeployedFleet;
class SIM_DeployedShip;
class SIM_ShipDesign;

// Who placed an icon: the deployment screen or the campaign's deployment dialog.
enum class DeploymentIconOwner : std::int32_t
{
    Screen = 0,
    Campaign = 1,
};

// One deployed ship or fighter squadron on the deployment map. It draws the hull (a 4 x 4
// grid of small hulls for a squadron), is selected, dragged in groups and snapped into the
// zone, shows weapon ranges and order lines, and writes its ship's section of the
// deployment file. All icons live in one list, sorted by sprite name so ships draw and
// save in the same order on every machine.
class GUI_DeploymentIcon : public GUI_BaseElement
{
public:
    // Which cell of the 4 x 4 squadron grid (row by row) is drawn while its entry is below
    // the squadron's size.
    static constexpr std::array<int, 16> kCellOrder = {12, 4, 6, 13, 8,  1, 2, 10,
                                                       9,  0, 3, 11, 14, 5, 7, 15};

    explicit GUI_DeploymentIcon(DeploymentIconOwner owner);
    ~GUI_DeploymentIcon() override;

    bool OnClick(float x, float y) override;
    void Draw() override;

    // A new icon appended to the list (which owns it).
    static GUI_DeploymentIcon& Create(DeploymentIconOwner owner);
    static std::vector<std::unique_ptr<GUI_DeploymentIcon>>& All();

    void SetShip(SIM_DeployedShip* record);
    void SetMapPosition(float x, float y);
    void UpdateMapPosition();
    void UpdateSize();
    bool IsInsideZone() const;
    void BeginDrag(float mouseX, float mouseY);
    void EndDrag();
    void DrawBody(int bodyAlpha);
    void BuildRangeCircles();
    // Selects the icon and opens its details when none are open.
    void Select();
    void Deselect();

    static void DeselectAll();
    static void Delete(GUI_DeploymentIcon* icon);
    static void DeleteSelected();
    // Unbinds every record (its fleet keeps it) and deletes every icon.
    static void DeleteAll();
    static void FlushDeleteQueue();
    static GUI_DeploymentIcon* FindByShipId(std::int32_t shipid);
    static void CreateIconsForFleet(SIM_DeployedFleet& fleet);
    static void SelectFirst();
    static void SelectSameDesign(const SIM_DeployedShip& record);
    // Selects exactly the ships whose design carries a module of that type (a supply limit
    // picked on the deployment screen), opening the details of the first.
    static void SelectShipsUsing(const std::string& moduleTypeName);
    static void SortList();
    static void HandleMapClick();
    static void HandleMapRightClick();
    static void DrawAllWithOverlays();
    static void DrawDragged();
    static void DrawAll();
    // The ship's section of the deployment file, with the icon's map position as "pos".
    static void WriteShipSection(std::string& out, GUI_DeploymentIcon& icon, int shipNumber);
    // The whole deployment file of the icons in list order.
    static std::string MakeDeploymentText();

    static GUI_DeploymentIcon*& Dragged();
    static GUI_DeploymentIcon*& LastClicked();

    std::string spriteName;
    bool dragging = false;
    SIM_DeployedShip* ship = nullptr;
    SIM_ShipDesign* design = nullptr;
    CTexturedSprite hullSprite;
    float screenX = 0.0f;
    float screenY = 0.0f;
    float mapX = 0.0f;
    float mapY = 0.0f;
    float dragOffsetX = 0.0f;
    float dragOffsetY = 0.0f;
    bool selected = false;
    std::vector<std::unique_ptr<GUI_DeploymentRangeCircle>> rangeCircles;
    CTexturedSprite rangeSprite;
    std::unique_ptr<GUI_Tooltip> tooltip;
    bool newlyPlaced = false;
    int alpha = 255;
    DeploymentIconOwner owner = DeploymentIconOwner::Screen;

private:
    static std::vector<GUI_DeploymentIcon*>& DeleteQueue();
    uint32_t Tint() const;
    float CellSide() const;
};
