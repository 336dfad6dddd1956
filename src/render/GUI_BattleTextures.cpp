/*
 * Holds one process-wide table of battle textures, indexed by slot number. LoadBattleTextures
 * fills it from the slot names, and Get then hands out plain pointers to textures the table goes
 * on owning; before the load, a valid slot gives null, as an out-of-range one does at any time.
 */
#include "render/GUI_BattleTextures.h"

#include "engine/CLoadedTexture.h"

namespace
{
constexpr const char* kSlotNames[GUI_BattleTextures::kCount] = {
    "contrails.dds",     "escapepod.dds",       "escapepodengines.dds",     "debris.dds",
    "shield_impact.dds", "client_interlace.dds", "19px_highlight.dds",      "19px_highlight_black.dds",
    "dialog_client.dds", "smokeclouds.dds",      "runninglight.dds",        "shield_collapse.dds",
    "rt_ship",           "rt_offscreen1",        "rt_offscreen2",           "border_depth.dds",
    "rt_distortion",     "rt_selection",
};
} // namespace

CLoadedTexture* GUI_BattleTextures::Get(int slot) const
{
    if (slot < 0 || slot >= kCount)
    {
        return nullptr;
    }
    return slots[static_cast<size_t>(slot)].get();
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
    GUI_BattleTextures& textures = GetBattleTextures();
    for (int slot = 0; slot < GUI_BattleTextures::kCount; ++slot)
    {
        // A slot that is already filled is kept, so calling this again leaves pointers handed out
        // earlier valid.
        if (!textures.slots[static_cast<size_t>(slot)])
        {
            textures.slots[static_cast<size_t>(slot)] =
                std::make_unique<CLoadedTexture>(GUI_BattleTextures::SlotName(slot));
        }
    }
}
