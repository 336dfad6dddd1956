#pragma once
#include <array>

class CLoadedTexture;

// The shared textures of the battle and the window boxes, filled once at start-up.
struct GUI_BattleTextures
{
    static constexpr int kCount = 18;
    // Handles from the texture registry, which owns them.
    std::array<CLoadedTexture*, kCount> slots{};

    CLoadedTexture* Get(int slot) const;
    // The file or render-target name of each slot.
    static const char* SlotName(int slot);
};

GUI_BattleTextures& GetBattleTextures();
void LoadBattleTextures();
