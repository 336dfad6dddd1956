#pragma once
#include <memory>
#include <optional>
#include <string>

#include "battle/SIM_Ship.h"
#include "engine/BaseSprite.h"
#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

class GUI_Tooltip;
class SIM_Battle;
class SIM_FighterSquadron;

// One icon of the fleet overlay: a ship, or a squadron of fighters by its leader, as a white
// silhouette over a bar that is green for the hull left and red for the hull lost. A click
// centres the camera on the ship and opens its inspector.
class GUI_FleetOverlayIcon : public GUI_WindowBase
{
public:
    static constexpr float kBarWidth = 28.0f;

    GUI_FleetOverlayIcon(SIM_Battle& battle, SIM_Ship* ship, SIM_FighterSquadron* squadron);
    ~GUI_FleetOverlayIcon() override;

    bool OnClick(float x, float y) override;
    void Update() override;

    // The hull integrity left (0..1): the ship's, or the average of the squadron's fighters.
    // None for a squadron without fighters, which shows no bars.
    std::optional<float> Health() const;
    // The health and damage bars into the shared batch (its texture already set), then the
    // tooltip.
    void AddHealthBars(bool highlighted);
    // The hull's silhouette, centred on the icon (the caller chooses the colour source).
    void DrawPicture();
    // The ship shown, null once it has been deleted.
    SIM_Ship* GetShip() const;

    SIM_Ship::Handle ship{};
    SIM_FighterSquadron* squadron = nullptr;
    std::string name;
    BaseSprite healthSprite;
    BaseSprite damageSprite;
    CTexturedSprite picture;
    std::unique_ptr<GUI_Tooltip> tooltip;

private:
    SIM_Battle& battle_;
};
