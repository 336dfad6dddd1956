/*
 * Holds one shared table of texture pointers, filled in a single pass at start-up and read by slot
 * number afterwards. Lookups check the range, so a bad number yields null or an empty name.
 */
#include "gui/GUI_BattleTextures.h"

#include "engine/CLoadedTexture.h"

namespace
{
// Indexed by slot number, so the order must agree with the header's constants:
// client_interlace.dds is entry 5, dialog_client.dds entry 8.
constexpr const char* kSlotNames[GUI_BattleTextures::kCount] = {
    "contrails.dds",     "escapepod.dds",        "escapepodengines.dds", "debris.dds",
    "shield_impact.dds", "client_interlace.dds", "19px_highlight.dds",   "19px_highlight_black.dds",
    "dialog_client.dds", "smokeclouds.dds",      "runninglight.dds",     "shield_collapse.dds",
    "rt_ship",           "rt_offscreen1",        "rt_offscreen2",        "border_depth.dds",
    "rt_distortion",     "rt_selection",
};
} // namespace

CLoadedTexture* GUI_BattleTextures::Get(int slot) const
{
    if (slot < 0 || slot >= kCount)
        return nullptr;
    return slots[static_cast<size_t>(slot)];
}

const char* GUI_BattleTextures::SlotName(int slot)
{
    return slot >= 0 && slot < kCount ? kSlotNames[slot] : "";
}

GUI_BattleTextures& GetBattleTextures()
{
    static GUI_BattleTextures textures;
    return textures;
}

void LoadBattleTextures()
{
    // Slot numbers in loading order, each exactly once. A missing entry would be filled with 0,
    // loading slot 0 twice and leaving another slot empty.
    static constexpr int kOrder[GUI_BattleTextures::kCount] = {3, 0,  1,  2,  4,  5,  8,  6,  7,
                                                               9, 10, 11, 12, 13, 14, 15, 16, 17};
    GUI_BattleTextures& textures = GetBattleTextures();
    for (int slot : kOrder)
        LoadTexture(kSlotNames[slot], textures.slots[static_cast<size_t>(slot)]);
}
