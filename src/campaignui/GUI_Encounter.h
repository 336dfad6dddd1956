#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "engine/GOrderedRegistry.h"
#include "gui/GUI_WindowBase.h"

class SIM_CampaignEncounter;
class SIM_CampaignFleet;
class GShaderEffect;
class GUI_Tooltip;
class GUI_EncounterIcon;
class GUI_PlayerFleetIcon;
class GUI_AnomalyIcon;
class GUI_Territory;
class GUI_PlanetName;
class GUI_PlanetIndicator;
class GUI_OrbitFluffCollection;
class GUI_FacilityPlacementGroup;
class GUI_BattleIcon;
class GUI_EncounterHighlight;

// One world on the star map: its planet at the world's place and size, its icon rows, its
// territory glow, label, indicators, warp warning and tooltip; clicking it flies the camera
// there, and it takes dropped fleet icons.
class GUI_Encounter : public GUI_WindowBase
{
public:
    static constexpr const char* kUnknownPlanetTexture = "planet_unknown.dds";
    static constexpr const char* kPlanetEffectFile = "campaign/data/shaders/unknown_planet.fx";

    explicit GUI_Encounter(SIM_CampaignEncounter* world);
    ~GUI_Encounter() override;

    bool OnClick(float x, float y) override;
    void Draw() override {}
    void Update() override;
    bool OnRightClick(float x, float y) override { return false; }

    void Refresh();
    static void RefreshAll();
    void RefreshTooltip();
    static void RefreshAllTooltips();
    void RefreshPlanetTexture();
    void RebuildFleetIcons();
    void RebuildFacilityIcons();
    void RebuildFleetAndAnomalyIcons();
    void RebuildBattleIcon();
    void Layout();
    static void LayoutAll();
    void SetActive(bool flag);
    static void SetAllActive(bool flag);
    bool IsMouseOverPlanet() const;
    bool AcceptFleetDrop(GUI_PlayerFleetIcon* icon);
    // The fleet comes here: the ships that cannot travel stay behind as a fleet of their own
    // (told on the map), the rest warp and their arrow names them. True when taken.
    bool TakeFleet(SIM_CampaignFleet* fleet);
    static void DrawAll();
    void DrawPlanet();
    void DrawIcons();

    // The window of a world on the live star map, or null.
    static GUI_Encounter* WindowOf(const SIM_CampaignEncounter* world);
    static const GOrderedRegistry<GUI_Encounter>& AllEncounters()
    {
        return LiveObjects<GUI_Encounter>();
    }

    // The effect foreign planets are drawn through while SHADERS is on; the campaign mode
    // owns it. Null (or an effect that failed to load) draws them as unknown planets.
    static void UsePlanetEffect(GShaderEffect* effect);
    // Loads the unknown-planet effect; a failure is logged and the effect stays empty.
    static bool LoadPlanetEffect(GShaderEffect& effect);

    SIM_CampaignEncounter* world = nullptr;
    CTexturedSprite planet;
    std::unique_ptr<GUI_Tooltip> tooltip;
    bool active = true;
    std::vector<GUI_EncounterIcon*> facilityIcons;
    std::vector<GUI_PlayerFleetIcon*> fleetIcons;
    std::vector<GUI_AnomalyIcon*> anomalyIcons;
    std::unique_ptr<GUI_Territory> territory;
    std::unique_ptr<GUI_PlanetName> nameLabel;
    bool iconsOutOfDate = false;
    std::array<GUI_PlanetIndicator*, 4> indicators{};
    std::unique_ptr<GUI_OrbitFluffCollection> orbit;
    std::unique_ptr<GUI_FacilityPlacementGroup> placement;
    std::unique_ptr<GUI_BattleIcon> battleIcon;
    GUI_EncounterHighlight* highlight = nullptr;
    std::string loyaltyLabel;
    std::string threatLabel;
    bool nearScreen = false;

private:
    static bool ShadersOn();
    static GShaderEffect* planetEffect_;
    GOrderedRegistry<GUI_Encounter>::Link listed_{LiveObjects<GUI_Encounter>(), this};
};
