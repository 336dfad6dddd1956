#include "render/GUI_BattleTextures.h"

#include "engine/CLoadedTexture.h"

const char* const GUI_BattleTextures::kNames[kSlotCount] = {
    "contrails.dds",     "escapepod.dds",          "escapepodengines.dds", "debris.dds",
    "shield_impact.dds", "client_interlace.dds",   "19px_highlight.dds",   "19px_highlight_black.dds",
    "dialog_client.dds", "smokeclouds.dds",        "runninglight.dds",     "shield_collapse.dds",
    "rt_ship",           "rt_offscreen1",          "rt_offscreen2",        "border_depth.dds",
    "rt_distortion",     "rt_selection"};

CLoadedTexture* GUI_BattleTextures::Slot(int index) const
{
    if (index < 0 || index >= kSlotCount)
        return nullptr;
    return slots[static_cast<size_t>(index)];
}

GUI_BattleTextures& GetBattleTextures()
{
    static GUI_BattleTextures textures;
    return textures;
}

void LoadBattleTextures()
{
    static constexpr int kOrder[GUI_BattleTextures::kSlotCount] = {3,  0,  1,  2,  4,  5,
                                                                   8,  6,  7,  9,  10, 11,
                                                                   12, 13, 14, 15, 16, 17};
    GUI_BattleTextures& textures = GetBattleTextures();
    for (int slot : kOrder)
        LoadTexture(GUI_BattleTextures::kNames[slot], textures.slots[static_cast<size_t>(slot)]);
}
