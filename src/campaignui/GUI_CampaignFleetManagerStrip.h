#pragma once
#include <string>

#include "campaign/SIM_CampaignRef.h"
#include "campaignui/GUI_CampaignStripBase.h"
#include "engine/CTexturedSprite.h"

class SIM_CampaignFleet;
class SIM_ShipDesign;

// A fleet in the fleet manager: its flagship's hull as a silhouette, its name and world, what
// it is made of and its hit points.
class GUI_CampaignFleetManagerStrip : public GUI_CampaignStripBase
{
public:
    explicit GUI_CampaignFleetManagerStrip(SIM_CampaignFleet& fleet);
    void Draw() override;
    bool OnClick(float x, float y) override;

    // "CrX1 FrX2 FiX16"; a fleet without cruisers starts with a blank.
    static std::string Composition(int cruisers, int frigates, int fighters);
    // The design of the fleet's most expensive ship, or null.
    static const SIM_ShipDesign* FlagshipDesign(const SIM_CampaignFleet& fleet);
    static bool LessByHullSprite(const GUI_CampaignFleetManagerStrip* a,
                                 const GUI_CampaignFleetManagerStrip* b);

    // Null once the fleet is gone: a click then opens nothing.
    SIM_CampaignFleetRef fleet;
    CTexturedSprite icon;
    CTexturedSprite frame;
    std::string composition;
    std::string nameLine;
    std::string worldLine;
    std::string hitPoints;
    std::string hullSprite;
};
