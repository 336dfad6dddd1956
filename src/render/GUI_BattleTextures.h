#pragma once
#include <array>
#include <memory>

class CLoadedTexture;

// The shared textures of the battle and the window boxes, filled once at start-up.
struct GUI_BattleTextures
{
    static constexpr int kCount = 18;
    std::array<std::unique_ptr<CLoadedTexture>, kCount> slots;

    CLoadedTexture* Get(int slot) const;
    // The file or render-target name of each slot.
    static const char* SlotName(int slot);
};

GUI_BattleTextures& GetBattleTextures();
void LoadBattleTextures();
