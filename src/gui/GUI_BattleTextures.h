#pragma once
#include <array>

class CLoadedTexture;

// The eighteen textures the battle and the window boxes share by slot number (boxes, the
// interlace, effects and the battle's render targets). Each slot points at the named
// texture handle of the engine's registry, so a device reset restores it with the rest;
// slots stay empty until LoadBattleTextures fills them at start-up.
struct GUI_BattleTextures
{
    static constexpr int kCount = 18;
    static constexpr int kClientInterlace = 5;
    static constexpr int kHighlight = 6;
    static constexpr int kHighlightBlack = 7;
    static constexpr int kDialogClient = 8;
    static constexpr int kBorderDepth = 15;

    std::array<CLoadedTexture*, kCount> slots{};

    // Null for a slot number out of range or an empty slot.
    CLoadedTexture* Get(int slot) const;
    // The file or render-target name of each slot.
    static const char* SlotName(int slot);
};

GUI_BattleTextures& GetBattleTextures();
// Looks every slot's texture up, in the order the battle's loading expects.
void LoadBattleTextures();
