#include "campaignui/GUI_CampaignAttackArrow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignMinimap.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_PlayerFleetIcon.h"
#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GRect.h"
#include "engine/GVertexBuffer.h"
#include "engine/LibTextRenderer.h"
#include "engine/MathFunctions.h"
#include "engine/ScreenSize.h"

namespace
{
void SetCoords(BaseSprite& sprite, float topV, float bottomV)
{
    sprite.SetTextureCoords(0.0f, topV, 1.0f, bottomV);
}

void AddIfOnScreen(const BaseSprite& sprite)
{
    if (sprite.IsOnScreen())
        GlobalVertexBuffer().AddVertices(sprite.vertices.data(), 4);
}
} // namespace

GUI_CampaignAttackArrow& GetAttackArrows()
{
    static GUI_CampaignAttackArrow arrows;
    return arrows;
}

GUI_CampaignAttackArrow::GUI_CampaignAttackArrow()
{
    // One texture, three bands: the head on top, then the shaft, the tail at the bottom; the
    // texture's top points along the arrow.
    SetCoords(shaft, 0.5f, 0.75f);
    SetCoords(tail, 0.75f, 1.0f);
    SetCoords(head, 0.0f, 0.5f);
}

void GUI_CampaignAttackArrow::Add(SIM_CampaignEncounter* from, SIM_CampaignEncounter* to, int kind,
                                  std::string label)
{
    arrows.push_back({to, from, kind, std::move(label)});
}

void GUI_CampaignAttackArrow::Clear()
{
    arrows.clear();
}

void GUI_CampaignAttackArrow::AddAIAttackArrows(const SIM_CampaignState& campaign)
{
    for (const auto& battle : campaign.battles.pending)
    {
        if (battle == nullptr || battle->kind == BATTLE_PLAYER_ATTACK || battle->source == nullptr)
            continue;
        const bool shown = std::any_of(arrows.begin(), arrows.end(),
                                       [&](const Arrow& arrow) {
                                           return arrow.from == battle->source &&
                                                  arrow.to == battle->target && arrow.kind == 0;
                                       });
        if (!shown)
            Add(battle->source, battle->target, 0);
    }
}

void GUI_CampaignAttackArrow::SetPreview(SIM_CampaignEncounter* from, SIM_CampaignEncounter* to,
                                         int kind, std::string label)
{
    VLT_ASSERT(from != nullptr);
    VLT_ASSERT(to != nullptr);
    preview = {to, from, kind, std::move(label)};
}

uint32_t GUI_CampaignAttackArrow::ColourOf(int kind)
{
    switch (kind)
    {
    case 0:
        return 0xC8F08080u;
    case 1:
        return 0xC880F080u;
    default:
        return 0xC8F0BE80u;
    }
}

bool GUI_CampaignAttackArrow::PlaceArrow(const Arrow& arrow)
{
    if (arrow.to == nullptr || arrow.from == nullptr)
        return false;
    const GUI_Encounter* source = GUI_Encounter::WindowOf(arrow.from);
    const GUI_Encounter* target = GUI_Encounter::WindowOf(arrow.to);
    VLT_ASSERT(source != nullptr);
    VLT_ASSERT(target != nullptr);
    if (source == nullptr || target == nullptr)
        return false;
    const uint32_t colour = ColourOf(arrow.kind);
    for (BaseSprite* piece : {&tail, &shaft, &head})
    {
        for (GVertex& v : piece->vertices)
            v.color = colour;
    }
    const float ax = source->GetCentreX();
    const float ay = source->GetCentreY();
    const float bx = target->GetCentreX();
    const float by = target->GetCentreY();
    const float angle = GetAngleBetween(ax, ay, bx, by);
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    const float w = 16.0f * (map != nullptr ? map->zoom : 1.0f);
    const float dist = std::hypot(bx - ax, by - ay);
    const float hA = static_cast<float>(source->width) / 2.0f;
    const float hB = static_cast<float>(target->width) / 2.0f;
    // Overlapping worlds give a negative shaft; the pieces then overlap, which is harmless.
    const float shaftLength = dist - 2.0f * w - hA - hB;
    const float radians = angle * 0.017453292f;
    const float dx = std::sin(radians);
    const float dy = -std::cos(radians);
    auto place = [&](BaseSprite& piece, float length, float along)
    {
        piece.angle = angle;
        piece.width = w;
        piece.height = length;
        piece.SetPosition(ax + dx * along, ay + dy * along);
    };
    place(tail, w, hA + w / 2.0f);
    place(shaft, shaftLength, hA + w + shaftLength / 2.0f);
    place(head, w, hA + w + shaftLength + w / 2.0f);
    return true;
}

void GUI_CampaignAttackArrow::Draw()
{
    CLoadedTexture* texture = FindOrLoadTexture(kTexture);
    SetBatchTexture(&texture);
    auto drawOne = [&](const Arrow& arrow)
    {
        if (!PlaceArrow(arrow))
            return;
        AddIfOnScreen(tail);
        AddIfOnScreen(shaft);
        AddIfOnScreen(head);
    };
    for (const Arrow& arrow : arrows)
        drawOne(arrow);
    if (preview.from != nullptr)
        drawOne(preview);
    GlobalVertexBuffer().Flush();
    SetBatchTexture(nullptr);
    DrawLabels();
    preview = {};
}

namespace
{
bool Intersect(const GRect& a, const GRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const GRect& box, const GRect& bounds)
{
    return box.left >= bounds.left && box.top >= bounds.top && box.right <= bounds.right &&
           box.bottom <= bounds.bottom;
}

// The box moved the least it must be to lie inside the bounds (its left and top edges win
// when it is the larger, so a label's start, its fleet's name, stays in sight).
GRect MovedInside(GRect box, const GRect& bounds)
{
    const auto shift = [](int& low, int& high, int min, int max)
    {
        int by = 0;
        if (high > max)
            by = max - high;
        if (low + by < min)
            by = min - low;
        low += by;
        high += by;
    };
    shift(box.left, box.right, bounds.left, bounds.right);
    shift(box.top, box.bottom, bounds.top, bounds.bottom);
    return box;
}

// The first of the others (empty ones left out) that the box overlaps; null when none.
const GRect* FirstHit(const GRect& box, const std::vector<GRect>& others)
{
    const auto hit = std::find_if(others.begin(), others.end(),
                                  [&box](const GRect& other)
                                  { return other.right > other.left && Intersect(box, other); });
    return hit == others.end() ? nullptr : &*hit;
}

// The box moved the least it must be, sideways or up or down, to lie clear of the covers
// (and inside the bounds, when given): a cover is an edge the box stays off, as the
// screen's own are. Unchanged when no such move is found.
GRect MovedOutOfCovers(const GRect& box, const std::vector<GRect>& covers, const GRect& bounds,
                       bool bounded)
{
    GRect moved = box;
    // One move may push the box onto another cover: a few rounds settle it.
    for (std::size_t round = 0; round <= covers.size(); ++round)
    {
        const GRect* cover = FirstHit(moved, covers);
        if (cover == nullptr)
            return moved;
        const int w = moved.right - moved.left;
        const int h = moved.bottom - moved.top;
        const GRect ways[] = {{cover->right, moved.top, cover->right + w, moved.bottom},
                              {cover->left - w, moved.top, cover->left, moved.bottom},
                              {moved.left, cover->top - h, moved.right, cover->top},
                              {moved.left, cover->bottom, moved.right, cover->bottom + h}};
        const GRect* best = nullptr;
        int bestDistance = 0;
        for (const GRect& way : ways)
        {
            if (bounded && !Inside(way, bounds))
                continue;
            const int distance = std::abs(way.left - moved.left) + std::abs(way.top - moved.top);
            if (best == nullptr || distance < bestDistance)
            {
                best = &way;
                bestDistance = distance;
            }
        }
        if (best == nullptr)
            return box;
        moved = *best;
    }
    return FirstHit(moved, covers) == nullptr ? moved : box;
}
} // namespace

std::vector<GRect> GUI_CampaignAttackArrow::LayOutLabels(const std::vector<GRect>& wanted,
                                                         const std::vector<GRect>& obstacles,
                                                         const GRect& bounds,
                                                         const std::vector<GRect>& covers)
{
    constexpr int kTries = 12;
    const bool bounded = bounds.right > bounds.left && bounds.bottom > bounds.top;
    std::vector<GRect> placed;
    for (const GRect& asked : wanted)
    {
        const bool empty = asked.right <= asked.left;
        GRect box = bounded && !empty ? MovedInside(asked, bounds) : asked;
        if (!empty)
            box = MovedOutOfCovers(box, covers, bounds, bounded);
        const int step = box.bottom - box.top + 2;
        GRect chosen = box;
        for (int i = 0; i <= 2 * kTries && step > 2; ++i)
        {
            // 0, -1, +1, -2, +2 ... steps: up first, the label's own side of the shaft.
            const int steps = (i + 1) / 2 * (i % 2 == 1 ? -1 : 1);
            const GRect moved{box.left, box.top + steps * step, box.right,
                              box.bottom + steps * step};
            if (!empty &&
                ((bounded && !Inside(moved, bounds)) || FirstHit(moved, covers) != nullptr))
                continue;
            if (FirstHit(moved, placed) == nullptr && FirstHit(moved, obstacles) == nullptr)
            {
                chosen = moved;
                break;
            }
        }
        placed.push_back(chosen);
    }
    return placed;
}

std::vector<std::pair<GRect, std::string>> GUI_CampaignAttackArrow::LabelBoxes()
{
    LibTextRenderer& text = GetTextRenderer();
    std::vector<const Arrow*> all;
    for (const Arrow& arrow : arrows)
        all.push_back(&arrow);
    if (preview.from != nullptr)
        all.push_back(&preview);
    const bool measurable = text.IsInitialised();
    const GRect screen{0, 0, ScreenSize().width, ScreenSize().height};
    if (measurable)
        text.SetFont("zekton16.dds", kLabelSize);
    std::vector<GRect> wanted;
    std::vector<std::string> texts;
    for (const Arrow* arrow : all)
    {
        const GUI_Encounter* source = GUI_Encounter::WindowOf(arrow->from);
        const GUI_Encounter* target = GUI_Encounter::WindowOf(arrow->to);
        if (arrow->label.empty() || source == nullptr || target == nullptr || !measurable)
        {
            wanted.push_back({});
            texts.emplace_back();
            continue;
        }
        std::string shown = arrow->label;
        // Never wider than the screen, so that it fits whole with its start in sight.
        text.TruncateText(std::min(kLabelWidth, static_cast<float>(screen.right - 16)), shown);
        const int w = text.GetTextWidth(shown) + 8;
        const int cx = static_cast<int>((source->GetCentreX() + target->GetCentreX()) / 2.0f);
        const int cy = static_cast<int>((source->GetCentreY() + target->GetCentreY()) / 2.0f);
        // Just above the shaft's middle, so the arrow stays in sight under it.
        wanted.push_back({cx - w / 2, cy - 30, cx - w / 2 + w, cy - 12});
        texts.push_back(std::move(shown));
    }
    // The worlds, and with them their names, stay in sight, and the fleets beside them.
    std::vector<GRect> obstacles;
    for (const GUI_Encounter* window : GUI_Encounter::AllEncounters())
    {
        obstacles.push_back(
            {window->rect.left, window->rect.top, window->rect.right, window->rect.bottom});
    }
    for (const GUI_PlayerFleetIcon* icon : GUI_PlayerFleetIcon::AllIcons())
    {
        if (icon->visible)
            obstacles.push_back(
                {icon->rect.left, icon->rect.top, icon->rect.right, icon->rect.bottom});
    }
    // The minimap of a world's close view is drawn over the map: a label stays off it as it
    // stays off the screen's edges, or its fleet's name would lie hidden under it.
    std::vector<GRect> covers;
    if (const GUI_CampaignMinimap* minimap = GUI_CampaignMinimap::Live();
        minimap != nullptr && minimap->visible)
    {
        covers.push_back(
            {minimap->rect.left, minimap->rect.top, minimap->rect.right, minimap->rect.bottom});
    }
    // On the screen, whatever the view: a label over an arrow to a world at the edge, or in
    // the close view of a battle's world, is moved in rather than cut.
    const std::vector<GRect> placed = LayOutLabels(wanted, obstacles, screen, covers);
    std::vector<std::pair<GRect, std::string>> out;
    for (std::size_t i = 0; i < placed.size(); ++i)
        out.emplace_back(placed[i], texts[i]);
    return out;
}

void GUI_CampaignAttackArrow::DrawLabels()
{
    LibTextRenderer& text = GetTextRenderer();
    if (!text.IsInitialised())
        return;
    const auto boxes = LabelBoxes();
    text.SetFont("zekton16.dds", kLabelSize);
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        const auto& [box, shown] = boxes[i];
        if (shown.empty())
            continue;
        const int kind = i < arrows.size() ? arrows[i].kind : preview.kind;
        GetD3DEngine().DrawFilledRect(0xB0000000u, box);
        GetD3DEngine().DrawRect(ColourOf(kind), box);
        text.DrawText(LibTextRenderer::AlignLeft, shown, static_cast<float>(box.left + 4),
                      static_cast<float>(box.top - 1), 0xFFFFFFFFu);
        text.Flush();
    }
    text.SetFont("zekton16.dds", 16.0f);
}
