/*
 * Lays out and draws the links between worlds, each as two end caps and a strip cut from one
 * texture. DrawAll advances the shared pulse, then has every registered link lay itself out and
 * add its visible sprites to one queue, which is drawn as a single batch. Positions are worked out
 * again on each pass, so links follow the map's camera and zoom. The highlight flag and pulse
 * alpha are static, so the pulse replaces the state colour of all links at once.
 */
#include "campaignui/GUI_CampaignWormhole.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "campaign/SIM_CampaignEncounter.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_WormholeDotGroup.h"
#include "campaignui/GUI_WormholeFluffCollection.h"
#include "engine/MathFunctions.h"
#include "engine/SpriteFunctions.h"

std::vector<CTexturedSprite*> GUI_CampaignWormhole::linkQueue_;
bool GUI_CampaignWormhole::highlightOn_ = false;
GTimer GUI_CampaignWormhole::pulseTimer_;
int GUI_CampaignWormhole::pulseAlpha_ = 255;

GUI_CampaignWormhole::GUI_CampaignWormhole(SIM_CampaignEncounter* a, SIM_CampaignEncounter* b)
    : worldA(a), worldB(b)
{
    strip.SetTexture("wormhole.dds");
    strip.SetTextureCoords(0.0f, 0.4f, 1.0f, 0.6f);
    capA.SetTexture("wormhole.dds");
    capA.SetTextureCoords(0.0f, 0.5f, 1.0f, 1.0f);
    capB.SetTexture("wormhole.dds");
    capB.SetTextureCoords(0.0f, 0.0f, 1.0f, 0.5f);
    // Indexed by LinkState, so the order must match the enum: Dimmed is the first blue at alpha
    // 32, Normal the same blue at 190.
    colours = {Colour{63, 134, 176, 32}, Colour{63, 134, 176, 190}, Colour{63, 176, 63, 190},
               Colour{176, 63, 63, 190}, Colour{176, 119, 63, 190}};
    traffic = std::make_unique<GUI_WormholeFluffCollection>(a, b);
    // The lanes receive this link before its positions and icon sizes are filled in below, so
    // their constructors cannot rely on those.
    lanes[0] = std::make_unique<GUI_WormholeDotGroup>(a, b, this);
    lanes[1] = std::make_unique<GUI_WormholeDotGroup>(b, a, this);
    if (a != nullptr && b != nullptr)
    {
        positionA[0] = a->mapPositionX;
        positionA[1] = a->mapPositionY;
        positionB[0] = b->mapPositionX;
        positionB[1] = b->mapPositionY;
        iconSizeA = a->mapIconSize;
        iconSizeB = b->mapIconSize;
    }
    SetName("CampaignWormhole");
    pulseTimer_.Start();
}

GUI_CampaignWormhole::~GUI_CampaignWormhole() = default;

void GUI_CampaignWormhole::SetHighlight(bool on)
{
    highlightOn_ = on;
    if (on)
        pulseTimer_.Start();
}

int GUI_CampaignWormhole::PulseAlpha(double milliseconds)
{
    // One sine wave per second: 0 ms gives 127, 250 ms gives 255 and 750 ms gives 0. Times past
    // the second count as its end, 127 again.
    const double t = std::clamp(milliseconds / 1000.0, 0.0, 1.0);
    return static_cast<int>(((std::sin(2.0 * std::numbers::pi * t) + 1.0) / 2.0) * 255.0);
}

void GUI_CampaignWormhole::SetAllStates(LinkState newState)
{
    for (GUI_CampaignWormhole* wormhole : AllWormholes())
        wormhole->state = newState;
}

void GUI_CampaignWormhole::Layout()
{
    if (worldA == nullptr || worldB == nullptr)
        return;
    positionA[0] = worldA->mapPositionX;
    positionA[1] = worldA->mapPositionY;
    positionB[0] = worldB->mapPositionX;
    positionB[1] = worldB->mapPositionY;
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    const float z = map != nullptr ? map->zoom : 1.0f;
    const float p1x = GUI_CampaignMap::MapToScreenX(GUI_CampaignMap::WorldMapX(*worldA));
    const float p1y = GUI_CampaignMap::MapToScreenY(GUI_CampaignMap::WorldMapY(*worldA));
    const float p2x = GUI_CampaignMap::MapToScreenX(GUI_CampaignMap::WorldMapX(*worldB));
    const float p2y = GUI_CampaignMap::MapToScreenY(GUI_CampaignMap::WorldMapY(*worldB));
    const float theta = GetAngleBetween(p1x, p1y, p2x, p2y);
    const float radians = theta * std::numbers::pi_v<float> / 180.0f;
    // Unit vector along the link from A: 0 degrees gives (0, -1), up the screen, and 90 gives (1,
    // 0).
    const float ux = std::sin(radians);
    const float uy = -std::cos(radians);
    const float d = std::hypot(p2x - p1x, p2y - p1y);
    const float band = kBandWidth * z;
    // The strip fills what the icon radii and caps leave. At zoom 1, with worlds 100 apart and
    // icons of 20 and 30, length is 100 - 12 - 10 - 15 = 63 and its centre lies 47.5 from A. It
    // spans 16 to 79, meeting the caps centred at 13 and 82.
    const float length = d - 2.0f * band - iconSizeA * z / 2.0f - iconSizeB * z / 2.0f;
    const float offset = length / 2.0f + band + iconSizeA * z / 2.0f;
    strip.width = band;
    strip.height = length;
    strip.angle = theta;
    strip.SetPosition(p1x + offset * ux, p1y + offset * uy);
    capA.width = capA.height = band;
    capA.angle = theta;
    capA.SetPosition(p1x + (iconSizeA + kBandWidth) / 2.0f * z * ux,
                     p1y + (iconSizeA + kBandWidth) / 2.0f * z * uy);
    capB.width = capB.height = band;
    capB.angle = theta;
    capB.SetPosition(p2x - (iconSizeB + kBandWidth) / 2.0f * z * ux,
                     p2y - (iconSizeB + kBandWidth) / 2.0f * z * uy);
}

void GUI_CampaignWormhole::QueueLink(std::vector<CTexturedSprite*>& queue)
{
    Layout();
    const Colour c = highlightOn_ ? Colour{255, 255, 255, pulseAlpha_}
                                  : colours[static_cast<std::size_t>(state)];
    // The queue holds pointers to this link's own sprites, so it must be drawn while the link is
    // alive.
    for (CTexturedSprite* sprite : {&capA, &capB, &strip})
    {
        sprite->SetColor(c.alpha, c.red, c.green, c.blue);
        // A large map holds hundreds of links, most of them outside a close view.
        if (sprite->IsOnScreen())
            queue.push_back(sprite);
    }
}

void GUI_CampaignWormhole::DrawLink()
{
    std::vector<CTexturedSprite*> sprites;
    QueueLink(sprites);
    DrawSpriteBatch(sprites);
}

void GUI_CampaignWormhole::DrawAll()
{
    if (highlightOn_)
    {
        pulseTimer_.Update();
        const double a = pulseTimer_.accumulatedTime;
        // Only one second is taken off, which keeps the overshoot: at 1010 ms this frame shows the
        // end of the wave and the next starts from 10.
        if (a > 1000.0)
            pulseTimer_.accumulatedTime -= 1000.0;
        pulseAlpha_ = PulseAlpha(a);
    }
    // Every link shares one texture, so all of them go to the device in one batch.
    for (GUI_CampaignWormhole* wormhole : AllWormholes())
        wormhole->QueueLink(linkQueue_);
    DrawSpriteBatch(linkQueue_);
}
