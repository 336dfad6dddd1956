#pragma once
class SIM_CampaignEncounter;

// A world's name under its planet on the star map. A stand-in for the decorated label: the
// name in plain text, centred under the planet.
class GUI_PlanetName
{
public:
    explicit GUI_PlanetName(const SIM_CampaignEncounter* world) : world(world) {}
    virtual ~GUI_PlanetName() = default;
    virtual void Draw();

    const SIM_CampaignEncounter* world = nullptr;
};
