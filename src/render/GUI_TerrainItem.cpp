/*
 * Turns the rows of a scenario's terrain list into sprites and draws them in two passes, one
 * behind and one in front, chosen by depth. Two static lists own the items, and CreateFromScenario
 * replaces their whole content. On each draw, Place works out position and size for the current
 * camera, and Render then draws the sprite if it is visible and has a picture. A row with an
 * unusable picture still yields an item, which simply draws nothing.
 */
#include "render/GUI_TerrainItem.h"

#include "data/SIM_Scenario.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GTokenizer.h"
#include "engine/GVertexBuffer.h"
#include "engine/ScreenSize.h"
#include "render/GUI_Map.h"
#include "render/GUI_ScenarioFiles.h"

std::vector<std::unique_ptr<GUI_TerrainItem>> GUI_TerrainItem::back_;
std::vector<std::unique_ptr<GUI_TerrainItem>> GUI_TerrainItem::front_;

namespace
{
// The backdrop picture's own width: on-backdrop items are placed in its pixels.
constexpr float kBackdropPixels = 1024.0f;
} // namespace

GUI_TerrainItem::GUI_TerrainItem(const std::string& row)
{
    GTokenizer fields;
    fields.Init(row);
    // The reads must stay in the order of the row's columns, since each call takes the next field.
    worldX = fields.NextFloat();
    worldY = fields.NextFloat();
    depth = fields.NextFloat();
    textureName = fields.NextString();
    sprite.angle = fields.NextFloat();
    const float leftU = fields.NextFloat();
    const float topV = fields.NextFloat();
    const float rightU = fields.NextFloat();
    const float bottomV = fields.NextFloat();
    width = fields.NextFloat();
    height = fields.NextFloat();
    alwaysDrawn = fields.NextInt() != 0;
    onBackdrop = fields.NextInt() != 0;
    sprite.SetTextureCoords(leftU, topV, rightU, bottomV);
    sprite.SetColor(255, 255, 255, 255);
    childLayer = 2;
    smallestZoom = 0.0f;
    largestZoom = -1.0f;
    if (!GUI_ScenarioFiles::IsBareName(textureName))
    {
        GUI_ScenarioFiles::ReportOnce("Terrain picture \"" + textureName +
                                      "\" is not a file name; the item is left out");
        return;
    }
    if (GetD3DEngine().Device() == nullptr)
    {
        return; // nothing to load pictures into; the item places but draws nothing
    }
    sprite.ChangeTexture(textureName);
    if (sprite.texture == nullptr || sprite.texture->texture == nullptr)
    {
        GUI_ScenarioFiles::ReportOnce("Unknown terrain picture \"" + textureName +
                                      "\"; the item is left out");
        // A handle without a loaded picture is dropped too, so the single null test in Render
        // covers both cases.
        sprite.texture = nullptr;
    }
}

GUI_TerrainItem& GUI_TerrainItem::Add(const std::string& row)
{
    auto item = std::make_unique<GUI_TerrainItem>(row);
    // Taken before the pointer is moved into a list. The reference stays good when the list grows,
    // as the item itself does not move, but it dangles after DeleteAll. A depth of exactly 1 goes
    // to the back list.
    GUI_TerrainItem& made = *item;
    (made.depth <= 1.0f ? back_ : front_).push_back(std::move(item));
    return made;
}

void GUI_TerrainItem::CreateFromScenario(const SIM_Scenario* scenario)
{
    // Clearing comes before the null check, so a missing scenario leaves both lists empty rather
    // than showing the last battle's scenery.
    DeleteAll();
    VLT_ASSERT(scenario != nullptr);
    if (scenario == nullptr)
    {
        return;
    }
    for (const std::string& row : scenario->terrain)
    {
        Add(row);
    }
}

void GUI_TerrainItem::DeleteAll()
{
    front_.clear();
    back_.clear();
}

void GUI_TerrainItem::RenderBackground()
{
    if (!back_.empty())
    {
        GlobalVertexBuffer().Flush(); // the items draw at once, over what is batched so far
    }
    for (const auto& item : back_)
    {
        item->Render();
    }
}

void GUI_TerrainItem::RenderForeground()
{
    if (!front_.empty())
    {
        // Whatever was batched earlier has to reach the screen first, or it would later be drawn
        // over these foreground items.
        GlobalVertexBuffer().Flush();
    }
    for (const auto& item : front_)
    {
        item->Render();
    }
}

bool GUI_TerrainItem::Place()
{
    const GUI_Map& map = GetBattleMap();
    const auto w = static_cast<float>(ScreenSize().width);
    const auto h = static_cast<float>(ScreenSize().height);
    if (onBackdrop)
    {
        // Through the backdrop's texture window of this frame: the item slides with the
        // picture it is painted into.
        const float spanU = map.backdropRightU - map.backdropLeftU;
        const float spanV = map.backdropBottomV - map.backdropTopV;
        // Both spans are divisors below; a window of no width or height means there is nothing to
        // place against, even for an item marked as always drawn.
        if (spanU == 0.0f || spanV == 0.0f)
        {
            return false;
        }
        // Pixel to texture coordinate, then to screen: worldX 512 is u 0.5, and with a window from
        // 0.25 to 0.75 on a screen 800 wide it lands at 0.25 / (0.5 / 800) = 400. Width and height
        // are used as screen pixels here, without the zoom.
        screenX = (worldX / kBackdropPixels - map.backdropLeftU) / (spanU / w);
        screenY = (worldY / kBackdropPixels - map.backdropTopV) / (spanV / h);
        sprite.width = width;
        sprite.height = height;
    }
    else
    {
        Project();
        sprite.width = width * map.zoom;
        sprite.height = height * map.zoom;
    }
    sprite.SetPosition(screenX, screenY);
    return alwaysDrawn || sprite.IsOnScreen();
}

void GUI_TerrainItem::Render()
{
    // Place runs first, so the screen position is refreshed even for an item that has no picture.
    if (!Place() || sprite.texture == nullptr)
    {
        return;
    }
    sprite.Draw();
}
