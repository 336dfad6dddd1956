/*
 * Keeps a shared list of enemy ship icons and draws them sliding in from the right edge of the
 * deployment map. CreateForFleet replaces the list with one icon per deployed ship, and DrawAll
 * draws it within a flat colour scope. Each icon advances from Waiting through Sliding to Arrived
 * inside its own Draw, so the animation depends on being drawn. Position and size are taken from
 * the map at construction, and the ship's quantity is read while drawing, so the ships must
 * outlive their icons.
 */
#include "fleet/GUI_DeploymentAIIcon.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_DeployedShip.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/FlatColourScope.h"
#include "engine/GRandom.h"
#include "fleet/GUI_DeploymentMap.h"

namespace
{
constexpr float kSlideTime = 500.0f;
} // namespace

std::vector<std::unique_ptr<GUI_DeploymentAIIcon>>& GUI_DeploymentAIIcon::All()
{
    static std::vector<std::unique_ptr<GUI_DeploymentAIIcon>> icons;
    return icons;
}

GUI_DeploymentAIIcon::GUI_DeploymentAIIcon(SIM_DeployedShip& deployed) : ship(&deployed)
{
    const GUI_DeploymentMap& map = GetDeploymentMap();
    screenX = map.ToScreenX(deployed.x);
    screenY = map.ToScreenY(deployed.y);
    const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(deployed.design);
    if (design != nullptr && design->hull != nullptr)
    {
        spriteName = design->hull->GetSprite();
        sprite.SetTexture(spriteName);
        // A quantity other than 1 enlarges the sprite by half: a hull width of 40 at a map scale
        // of 0.5 gives 30 instead of 20.
        const float factor = deployed.quantity != 1 ? 1.5f : 1.0f;
        sprite.width = design->hull->width * map.scale * factor;
        sprite.height = design->hull->height * map.scale * factor;
    }
    sprite.angle = deployed.angle;
    timer.Start();
    delay = GRandom::Next() * 400.0f;
}

void GUI_DeploymentAIIcon::CreateForFleet(SIM_DeployedFleet& fleet)
{
    DeleteAll();
    for (SIM_DeployedShip* deployed : fleet.Ships())
    {
        All().push_back(std::make_unique<GUI_DeploymentAIIcon>(*deployed));
    }
    // Puts icons with the same sprite next to each other in drawing order; the stable sort keeps
    // the fleet's order among them.
    std::stable_sort(All().begin(), All().end(),
                     [](const auto& a, const auto& b) { return a->spriteName < b->spriteName; });
}

void GUI_DeploymentAIIcon::DeleteAll()
{
    All().clear();
}

void GUI_DeploymentAIIcon::Draw()
{
    timer.Update();
    float progress = 0.0f;
    if (arrival == Arrival::Waiting && timer.accumulatedTime >= delay)
    {
        // Restarted so that the slide is timed from its own beginning and does not include the
        // waiting delay.
        timer.Start();
        arrival = Arrival::Sliding;
    }
    if (arrival == Arrival::Sliding)
    {
        progress = std::min(1.0f, static_cast<float>(timer.accumulatedTime) / kSlideTime);
        if (progress >= 1.0f)
        {
            arrival = Arrival::Arrived;
        }
    }
    if (arrival == Arrival::Arrived)
    {
        progress = 1.0f;
    }
    if (ship == nullptr || spriteName.empty())
    {
        return;
    }
    sprite.SetColor(static_cast<int>(progress * 255.0f), 0xFF, 0xC8, 0xC8);
    const GUI_DeploymentMap& map = GetDeploymentMap();
    // Moves from the map's right edge at progress 0 to the ship's place at 1. With a target of 200
    // and a right edge of 1000, a progress of 0.25 gives 800.
    const float x = screenX + (static_cast<float>(map.rect.right) - screenX) * (1.0f - progress);
    const int quantity = std::max(1, ship->quantity);
    if (quantity == 1)
    {
        sprite.SetPosition(x, screenY);
        sprite.Draw();
        return;
    }
    // Lays the copies out in a roughly square grid centred on the ship's place. A quantity of 7
    // gives 2 per row and 4 rows, the last holding a single copy; columns sit half a step to
    // either side and rows run from -1.5 to 1.5 steps.
    const int perRow = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(quantity))));
    const int rows = (quantity + perRow - 1) / perRow;
    const float step = sprite.width;
    int drawn = 0;
    for (int row = 0; row < rows && drawn < quantity; ++row)
    {
        for (int col = 0; col < perRow && drawn < quantity; ++col, ++drawn)
        {
            const float px =
                x + (static_cast<float>(col) - static_cast<float>(perRow - 1) / 2) * step;
            const float py =
                screenY + (static_cast<float>(row) - static_cast<float>(rows - 1) / 2) * step;
            sprite.SetPosition(px, py);
            sprite.Draw();
        }
    }
}

void GUI_DeploymentAIIcon::DrawAll()
{
    FlatColourScope flat;
    for (const auto& icon : All())
    {
        icon->Draw();
    }
}
