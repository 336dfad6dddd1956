#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "engine/GOrderedRegistry.h"
#include "engine/GTimer.h"
#include "gui/GUI_WindowBase.h"

class SIM_CampaignEncounter;
class GUI_WormholeFluffCollection;
class GUI_WormholeDotGroup;

// One wormhole link on the star map: a band from rim to rim of its two worlds, coloured by
// what it means for the fleet being dragged.
class GUI_CampaignWormhole : public GUI_WindowBase
{
public:
    // What the link means for the dragged fleet; each has its colour, in this order.
    enum class LinkState
    {
        Dimmed, // not a link of the dragged fleet's world
        Normal, // no fleet dragged
        ToPlayerWorld,
        ToForeignWorld,
        PartlyBlocked, // part of the fleet cannot go
    };
    struct Colour
    {
        int red = 0;
        int green = 0;
        int blue = 0;
        int alpha = 0;
    };
    static constexpr float kBandWidth = 6.0f;

    GUI_CampaignWormhole(SIM_CampaignEncounter* a, SIM_CampaignEncounter* b);
    ~GUI_CampaignWormhole() override;

    void Draw() override {}
    void Layout();
    // Lays the link out and adds its sprites the screen shows to the queue, in drawing order.
    void QueueLink(std::vector<CTexturedSprite*>& queue);
    // Lays the link out and draws it alone: cap A, cap B, then the strip, in its state's
    // colour (the pulse's white while the highlight is on). DrawAll draws every link in one
    // batch instead.
    void DrawLink();
    static void DrawAll();
    static void SetAllStates(LinkState state);
    static const GOrderedRegistry<GUI_CampaignWormhole>& AllWormholes()
    {
        return LiveObjects<GUI_CampaignWormhole>();
    }

    // The tutorial's pulse over every link.
    static void SetHighlight(bool on);
    static bool HighlightOn() { return highlightOn_; }
    // White with the alpha of the pulse a milliseconds into its second.
    static int PulseAlpha(double milliseconds);

    SIM_CampaignEncounter* worldA = nullptr;
    SIM_CampaignEncounter* worldB = nullptr;
    CTexturedSprite strip;
    CTexturedSprite capA;
    CTexturedSprite capB;
    std::array<Colour, 5> colours;
    std::unique_ptr<GUI_WormholeFluffCollection> traffic;
    std::unique_ptr<GUI_WormholeDotGroup> lanes[2];
    float positionA[2] = {0.0f, 0.0f};
    float positionB[2] = {0.0f, 0.0f};
    float iconSizeA = 0.0f;
    float iconSizeB = 0.0f;
    LinkState state = LinkState::Normal;

private:
    static std::vector<CTexturedSprite*> linkQueue_;
    static bool highlightOn_;
    static GTimer pulseTimer_;
    static int pulseAlpha_;
    GOrderedRegistry<GUI_CampaignWormhole>::Link listed_{LiveObjects<GUI_CampaignWormhole>(), this};
};
