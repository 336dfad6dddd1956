#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "render/GUI_3DWorldObject.h"
#include "render/GUI_RenderObject.h"

class SIM_Scenario;

// One piece of a scenario's scenery from its [terrain] list: a picture at a world point and
// depth (planets and clouds far behind, wrecks and rocks close over the ships), or pinned to
// the backdrop picture so it follows the backdrop's slow slide instead of the world. Items
// at depth 1 or less are drawn behind the ships, deeper-than-1 items in front of them; each
// list keeps the order the scenario gives. The two lists own their items.
class GUI_TerrainItem : public GUI_RenderObject, public GUI_3DWorldObject
{
public:
    // One row: x, y, depth, texture, angle, left u, top v, right u, bottom v, width,
    // height, always drawn, on backdrop (missing numbers read as 0, a missing name as "").
    explicit GUI_TerrainItem(const std::string& row);

    // A new battle: the items of the last one go, one item per row of the scenario's list.
    // Without a scenario the failure is reported and nothing is made.
    static void CreateFromScenario(const SIM_Scenario* scenario);
    // Makes one item from a row and files it into the list its depth picks.
    static GUI_TerrainItem& Add(const std::string& row);
    static void DeleteAll();
    static void RenderBackground();
    static void RenderForeground();
    static const std::vector<std::unique_ptr<GUI_TerrainItem>>& BackList() { return back_; }
    static const std::vector<std::unique_ptr<GUI_TerrainItem>>& FrontList() { return front_; }

    void Render() override;
    // The screen placement of this frame, without drawing: false when nothing would show.
    bool Place();

    CTexturedSprite sprite;
    float width = 0.0f;
    float height = 0.0f;
    bool alwaysDrawn = false;
    bool onBackdrop = false;
    std::string textureName;

private:
    static std::vector<std::unique_ptr<GUI_TerrainItem>> back_;
    static std::vector<std::unique_ptr<GUI_TerrainItem>> front_;
};
