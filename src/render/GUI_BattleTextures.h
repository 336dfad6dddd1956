#pragma once
#include <array>

class CLoadedTexture;

// The eighteen textures the battle and the interface share by slot number (boxes, the
// interlace, effects and the battle's render targets). Slots stay empty until
// LoadBattleTextures fills them at start-up.
struct GUI_BattleTextures
{
    static constexpr int kSlotCount = 18;
    static constexpr int kClientInterlace = 5;
    static constexpr int kHighlight = 6;
    static constexpr int kHighlightBlack = 7;
    static constexpr int kDialogClient = 8;
    static constexpr int kBorderDepth = 15;

    static const char* const kNames[kSlotCount];

    std::array<CLoadedTexture*, kSlotCount> slots{};

    // Null for a slot number out of range or an empty slot.
    CLoadedTexture* Slot(int index) const;
};

GUI_BattleTextures& GetBattleTextures();
// Looks every slot's texture up, in the order the battle's loading expects.
void LoadBattleTextures();
