#include "campaignui/GUI_WormholeDotGroup.h"

#include <algorithm>
#include <cmath>

#include "campaign/SIM_CampaignEncounter.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignWormhole.h"
#include "engine/CLoadedTexture.h"
#include "engine/CTextureLoadedOnce.h"
#include "engine/ErrorFunctions.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "engine/ScreenSize.h"

namespace
{
constexpr const char* kDotGroupSource = "GUI_WormholeDotGroup";
}

CLoadedTexture*& GetWormholeDotTexture()
{
    static CTextureLoadedOnce texture("territory.dds");
    return texture.Get();
}

GUI_WormholeDotGroup::GUI_WormholeDotGroup(SIM_CampaignEncounter* from, SIM_CampaignEncounter* to,
                                           GUI_CampaignWormhole* link)
    : from(from), to(to), link(link)
{
    ReportAssertFailure(from != nullptr && to != nullptr && link != nullptr, kDotGroupSource, 30);
    if (from == nullptr || to == nullptr)
        return;
    startX = GUI_CampaignMap::WorldMapX(*from);
    startY = GUI_CampaignMap::WorldMapY(*from);
    endX = GUI_CampaignMap::WorldMapX(*to);
    endY = GUI_CampaignMap::WorldMapY(*to);
    const float length = std::hypot(endX - startX, endY - startY);
    const float angle = GetAngleBetween(startX, startY, endX, endY);
    const int count = static_cast<int>(length / kSpacing);
    dots.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        dots.push_back(std::make_unique<GUI_WormholeDot>(
            startX, startY, endX, endY, kSpacing * static_cast<float>(i), angle, length,
            from->mapIconSize / 2.0f, to->mapIconSize / 2.0f));
}

GUI_WormholeDotGroup::~GUI_WormholeDotGroup() = default;

int GUI_WormholeDotGroup::AlphaAt(float zoom)
{
    return static_cast<int>((1.0f - (zoom - kMinZoom) * 0.125f) * 0.5f * 255.0f);
}

void GUI_WormholeDotGroup::DrawAll(CLoadedTexture*& texture)
{
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    if (map == nullptr || !Shown(map->zoom))
        return;
    GVertexBuffer& batch = GlobalVertexBuffer();
    batch.SwitchBatchTexture(texture);
    const float step = std::min(map->FrameMilliseconds(), 30.0f) * 0.012f;
    const int alpha = AlphaAt(map->zoom);
    for (GUI_WormholeDotGroup* group : AllGroups())
        group->Draw(alpha, step);
    batch.Flush();
}

void GUI_WormholeDotGroup::Draw(int alpha, float step)
{
    if (link != nullptr && link->state == GUI_CampaignWormhole::LinkState::Dimmed)
        return;
    // A lane wholly off one side of the screen is skipped before any dot is touched.
    const ScreenSizeInfo screen = ScreenSize();
    const float x1 = GUI_CampaignMap::MapToScreenX(startX);
    const float y1 = GUI_CampaignMap::MapToScreenY(startY);
    const float x2 = GUI_CampaignMap::MapToScreenX(endX);
    const float y2 = GUI_CampaignMap::MapToScreenY(endY);
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    if ((x1 > w + 100.0f && x2 > w + 100.0f) || (x1 < -100.0f && x2 < -100.0f))
        return;
    if ((y1 > h + 100.0f && y2 > h + 100.0f) || (y1 < -100.0f && y2 < -100.0f))
        return;
    for (auto& dot : dots)
        dot->Draw(alpha, step);
}
