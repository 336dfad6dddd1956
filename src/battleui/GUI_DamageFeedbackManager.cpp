/*
 * Keeps a fixed pool of floating damage texts and draws them over the battle map. AddDamage claims
 * a free slot, words and colours it, and leaves `last` pointing at it. A call to MarkShockwave or
 * SetImpactDamage for the same ship may then amend that text, and either one clears `last`, so one
 * follow-up at most reaches a hit. Draw ages the texts and frees a slot when its time is up or its
 * ship is gone.
 */
#include "battleui/GUI_DamageFeedbackManager.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_Battle.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "render/GUI_Map.h"

namespace
{
// Indices into texts_, in the same order as the keys array in LoadTexts; a new entry needs its key
// at the same position and a larger texts_.
enum TextIndex
{
    kArmour = 0,
    kShield = 1,
    kHull = 2,
    kUndamaged = 3,
    kLucky = 4,
    kShockwave = 5,
};
} // namespace

GUI_DamageFeedbackManager& GetDamageFeedback()
{
    static GUI_DamageFeedbackManager manager;
    return manager;
}

// Runs on first use from AddDamage or MarkShockwave; the strings fetched then are kept for the
// life of the manager.
void GUI_DamageFeedbackManager::LoadTexts()
{
    if (textsLoaded_)
    {
        return;
    }
    const char* keys[] = {"DAMFEED_ARMOR",     "DAMFEED_SHIELD", "DAMFEED_HULL",
                          "DAMFEED_UNDAMAGED", "DAMFEED_LUCKY",  "DAMFEED_SHOCKWAVE"};
    for (std::size_t i = 0; i < texts_.size(); ++i)
    {
        texts_[i] = GetString(keys[i]);
    }
    textsLoaded_ = true;
}

// Lowering the flags is enough to free the slots, since AddDamage resets a slot when it claims it.
// `last` is dropped too, so that a late follow-up call has nothing to amend.
void GUI_DamageFeedbackManager::Clear()
{
    for (GUI_DamageFeedback& entry : entries)
    {
        entry.active = false;
    }
    last = nullptr;
}

// The point x, y is in the ship's own frame: WorldPoint turns it by the heading at each draw, so
// the text follows the ship.
void GUI_DamageFeedbackManager::AddDamage(SIM_Ship& ship, float hull, float armour, float shield,
                                          bool lucky, float x, float y)
{
    LoadTexts();
    auto free = std::find_if(entries.begin(), entries.end(),
                             [](const GUI_DamageFeedback& entry) { return !entry.active; });
    if (free == entries.end())
    {
        return;
    }
    GUI_DamageFeedback& entry = *free;
    // A reused slot still holds the age, impact point and flags of its former text; without this
    // reset the new one could start half faded or in the wrong place.
    entry = GUI_DamageFeedback{};
    entry.active = true;
    entry.ship = ship.GetHandle();
    entry.localX = x;
    entry.localY = y;
    entry.lucky = lucky;
    // Every amount is shown as a whole number, cut (not rounded) as the hull's always was.
    auto line = [&](int which, float amount)
    { return FormatText("%s -%d", texts_[which].c_str(), static_cast<int>(amount)); };
    // One amount is shown per hit: hull 12.9 with armour 30 gives "-12" in the hull's colour, and
    // the armour loss isn't mentioned.
    if (hull > 0.0f)
    {
        entry.text = line(kHull, hull);
        entry.red = 2, entry.green = 245, entry.blue = 42;
    }
    else if (armour > 0.0f)
    {
        entry.text = line(kArmour, armour);
        entry.red = 192, entry.green = 27, entry.blue = 0;
    }
    else if (shield > 0.0f)
    {
        entry.text = line(kShield, shield);
        entry.red = 18, entry.green = 56, entry.blue = 248;
    }
    else
    {
        // The colour stays at the white the entry was reset to.
        entry.text = texts_[kUndamaged];
    }
    if (lucky)
    {
        entry.text += "(" + texts_[kLucky] + ")";
    }
    // The pointer stays valid because the entries sit in a std::array and don't move.
    last = &entry;
}

// Clearing `last` even when the ship doesn't match keeps the tag from being added twice or to a
// later hit's text.
void GUI_DamageFeedbackManager::MarkShockwave(const SIM_Ship& ship)
{
    LoadTexts();
    if (last != nullptr && last->active && last->ship == ship.GetHandle())
    {
        last->shockwave = true;
        last->text += "(" + texts_[kShockwave] + ")";
    }
    last = nullptr;
}

void GUI_DamageFeedbackManager::SetImpactDamage(const SIM_Ship& ship, float x, float y)
{
    if (last != nullptr && last->active && last->ship == ship.GetHandle())
    {
        last->impact = true;
        last->impactX = x;
        last->impactY = y;
    }
    last = nullptr;
}

// An impact text stays at its fixed world point while the ship moves on. Otherwise the local point
// is rotated by the heading in degrees: at heading 90, local (10, 0) lands at ship.y + 10 with x
// unchanged.
void GUI_DamageFeedbackManager::WorldPoint(const GUI_DamageFeedback& entry, const SIM_Ship& ship,
                                           float& x, float& y)
{
    if (entry.impact)
    {
        x = entry.impactX;
        y = entry.impactY;
        return;
    }
    const float radians = ship.heading * 3.14159265f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    x = ship.x + entry.localX * c - entry.localY * s;
    y = ship.y + entry.localX * s + entry.localY * c;
}

void GUI_DamageFeedbackManager::Draw(SIM_Battle& battle, float frameTime)
{
    const GUI_Map& map = GetBattleMap();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    for (GUI_DamageFeedback& entry : entries)
    {
        if (!entry.active)
        {
            continue;
        }
        const SIM_Ship* ship = battle.GetShip(entry.ship);
        if (ship == nullptr || ship->state != SIM_ShipState::ACTIVE)
        {
            entry.active = false;
            continue;
        }
        // Ageing comes before the screen test, so a text that is out of view still runs out and
        // gives its slot back.
        entry.age += frameTime;
        if (entry.age > 500.0f)
        {
            entry.active = false;
            continue;
        }
        const float t = entry.age / 500.0f;
        float wx = 0.0f;
        float wy = 0.0f;
        WorldPoint(entry, *ship, wx, wy);
        if (map.IsOffScreen(wx, wy, 100.0f))
        {
            continue;
        }
        // Opaque up to age 400, then a linear fade: at age 450, t is 0.9 and alpha about 127.
        const float alpha =
            t <= 0.8f ? 255.0f : 255.0f * std::clamp(1.0f - (t - 0.8f) * 5.0f, 0.0f, 1.0f);
        entry.alpha = static_cast<int>(alpha);
        const std::uint32_t colour = static_cast<std::uint32_t>(entry.alpha) << 24 |
                                     static_cast<std::uint32_t>(entry.red) << 16 |
                                     static_cast<std::uint32_t>(entry.green) << 8 |
                                     static_cast<std::uint32_t>(entry.blue);
        // The rise is subtracted after the conversion to screen units, so it is the same 48 pixels
        // at any zoom.
        text.DrawText(LibTextRenderer::AlignLeft, entry.text, map.ToScreenX(wx),
                      map.ToScreenY(wy) - 48.0f * t, colour);
    }
    text.Flush();
}
