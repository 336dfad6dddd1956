#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/SIM_SlotType.h"
#include "editors/GUI_SectionEditor.h"
#include "engine/CTexturedSprite.h"

class GUI_ButtonText;

// Section editor 1 of the hull editor: the hull's module slots ("slots"), their type and the
// hardpoints written after the type. Slots are dragged, nudged with the arrow keys, created
// at the edit area's corner and deleted with a right click; in hardpoint mode a click adds a
// hardpoint to the selected slot and a right click removes the nearest one.
class GUI_ModuleEditor : public GUI_SectionEditor<GUI_ModuleEditor>
{
public:
    struct Slot
    {
        SIM_SlotType type = SIM_SlotType::STANDARD;
        float x = 0.0f; // edit-area pixels
        float y = 0.0f;
        std::vector<std::pair<float, float>> hardpoints;
    };
    static constexpr float kSlotBox = 68.0f;

    GUI_ModuleEditor();

    bool OnClick(float x, float y) override;
    bool OnRightClick(float x, float y) override;
    void NudgeSelected(float dx, float dy) override;
    void Draw() override;
    void BeginDrag() override;
    void DrawOverlay() override;
    void WriteSection(std::string& out) const override;
    void LoadSection(SIM_ShipHull& hull) override;

    void ToggleSelectedType();
    void CreateSlot();
    void ToggleMode();
    // One step of a drag with the mouse at (x, y).
    void DragTo(float x, float y);
    // The first slot whose 68 x 68 box contains the point, or -1.
    int SlotAt(float x, float y);

    std::vector<Slot> slots;
    int selected = -1;
    int mode = 0; // 0 slots, 1 hardpoints
    bool dragging = false;
    float grabX = 0.0f;
    float grabY = 0.0f;
    float dragStartX = 0.0f;
    float dragStartY = 0.0f;
    CTexturedSprite squareSprite;
    CTexturedSprite turretSprite;
};
