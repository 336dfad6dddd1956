#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

class SIM_CampaignEncounter;
struct SIM_CampaignTrackedValue;

// One world in the end-turn log: its picture and name, and a coloured line for every change
// of its loyalty and threat this turn.
class GUI_EndTurnStrip : public GUI_WindowBase
{
public:
    static constexpr int kMinHeight = 62;
    static constexpr float kLineWidth = 276.0f;
    static constexpr uint32_t kGoodColour = 0xFFC8FFC8;
    static constexpr uint32_t kBadColour = 0xFFFFC8C8;

    explicit GUI_EndTurnStrip(SIM_CampaignEncounter* world);

    void BuildLines();
    void Layout();
    void DrawLines();
    void Draw() override;

    SIM_CampaignEncounter* world = nullptr;
    CTexturedSprite picture;
    GUIRect inner;
    const SIM_CampaignTrackedValue* threat = nullptr;
    const SIM_CampaignTrackedValue* loyalty = nullptr;
    float textLeft = 0.0f;
    std::string threatLabel;
    std::string loyaltyLabel;
    std::vector<std::string> lines;
    std::vector<uint32_t> colours;
    float textHeight = 0.0f;
    // The strip's height in the log.
    int stripHeight = kMinHeight;
};
