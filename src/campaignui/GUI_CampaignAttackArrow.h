#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/BaseSprite.h"
#include "engine/GRect.h"

class SIM_CampaignEncounter;
class SIM_CampaignState;

// The arrows of the turn's moves and attacks on the star map, each a tail, a shaft and a
// head from the source world's rim to the target world's. Kinds: 0 an attack (red), 1 a
// move onto a player world (green), 2 a move only part of the fleet can make (orange). The
// preview is the arrow of a fleet being dragged; it shows only in frames that set it. A
// player's arrow carries a label naming the ships that go.
class GUI_CampaignAttackArrow
{
public:
    static constexpr const char* kTexture = "attack_arrow.dds";
    static constexpr float kLabelSize = 13.0f;
    static constexpr float kLabelWidth = 360.0f;

    struct Arrow
    {
        SIM_CampaignEncounter* to = nullptr;
        SIM_CampaignEncounter* from = nullptr;
        int kind = 1;
        std::string label;
    };

    GUI_CampaignAttackArrow();
    virtual ~GUI_CampaignAttackArrow() = default;

    void Add(SIM_CampaignEncounter* from, SIM_CampaignEncounter* to, int kind,
             std::string label = {});
    void Clear();
    // An attack arrow for every pending AI attack of the turn that has none yet.
    void AddAIAttackArrows(const SIM_CampaignState& campaign);
    void SetPreview(SIM_CampaignEncounter* from, SIM_CampaignEncounter* to, int kind,
                    std::string label = {});
    // Draws the list and the preview in one batch, then forgets the preview.
    void Draw();

    static uint32_t ColourOf(int kind);
    // Places the three pieces (tail, shaft, head) of the arrow; false when either world is
    // missing or not on the map.
    bool PlaceArrow(const Arrow& arrow);
    // The labels, each over its arrow's middle, cut to a readable width.
    void DrawLabels();
    // Where the labels of the list and the preview go, in that order (an empty box for an
    // arrow without a label), with their texts: each over its arrow's middle, moved up or
    // down out of the way of the labels before it, of the worlds and of the fleets' icons, so
    // that the labels of fleets sent to one world, the world's name and its fleets can all be
    // seen.
    std::vector<std::pair<GRect, std::string>> LabelBoxes();
    // Each wanted box in order at the nearest free height (in steps of its own height, up
    // and down in turn): clear of the boxes placed before it and of the obstacles; the
    // wanted box when none is free. With bounds (the screen), each box is first moved inside
    // them and only heights inside them are tried. Covers (what is drawn over the labels,
    // the minimap) are kept clear of as the bounds' edges are: a box is first moved off them
    // the least way, and no height on them is tried.
    static std::vector<GRect> LayOutLabels(const std::vector<GRect>& wanted,
                                           const std::vector<GRect>& obstacles,
                                           const GRect& bounds = {},
                                           const std::vector<GRect>& covers = {});

    BaseSprite shaft;
    BaseSprite tail;
    BaseSprite head;
    std::vector<Arrow> arrows;
    Arrow preview;
};

GUI_CampaignAttackArrow& GetAttackArrows();
