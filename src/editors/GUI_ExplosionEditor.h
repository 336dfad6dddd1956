#pragma once
#include <string>
#include <vector>

#include "editors/GUI_ExplosionPoint.h"
#include "editors/GUI_SectionEditor.h"

// Section editor 5 of the hull editor: the hull's destruction explosions ("explosions"). It
// lists them and marks them on the hull; one is selected in the list or on the hull and
// dragged to a new place. Their number, order, names and times stay as loaded.
class GUI_ExplosionEditor : public GUI_SectionEditor<GUI_ExplosionEditor>
{
public:
    GUI_ExplosionEditor();

    bool OnClick(float x, float y) override;
    bool OnRightClick(float, float) override { return false; }
    void Draw() override;
    void DrawOverlay() override;
    void WriteSection(std::string& out) const override;
    void LoadSection(SIM_ShipHull& hull) override;

    // One drag step with the mouse at (x, y).
    void DragTo(float x, float y);
    void PlaceMarker(GUI_ExplosionPoint& point) const;

    std::vector<GUI_ExplosionPoint> explosions;
    int selected = -1;
    float grabX = 0.0f;
    float grabY = 0.0f;
    bool dragging = false;
};
