#pragma once
#include <array>
#include <string>

#include "battleui/GUI_DamageFeedback.h"

class SIM_Battle;

// The floating damage texts of the battle: at most 100 at once; a hit when all are in use
// shows nothing. One object (GetDamageFeedback()).
class GUI_DamageFeedbackManager
{
public:
    static constexpr int kEntries = 100;

    // The text and colour of a hit: hull first, then armour, then shield (each cut to a whole
    // number), else "undamaged"; a lucky hit gets its tag.
    void AddDamage(SIM_Ship& ship, float hull, float armour, float shield, bool lucky, float x,
                   float y);
    void MarkShockwave(const SIM_Ship& ship);
    // The last text, when it is the ship's, rises from that world point (where a projectile
    // met the ship's bubble). Either way no later call changes that text.
    void SetImpactDamage(const SIM_Ship& ship, float x, float y);
    // Where the text of the entry on that ship rises from, in world units.
    static void WorldPoint(const GUI_DamageFeedback& entry, const SIM_Ship& ship, float& x,
                           float& y);
    void Draw(SIM_Battle& battle, float frameTime);
    void Clear();

    std::array<GUI_DamageFeedback, kEntries> entries;
    GUI_DamageFeedback* last = nullptr;

private:
    void LoadTexts();
    std::array<std::string, 6> texts_;
    bool textsLoaded_ = false;
};

GUI_DamageFeedbackManager& GetDamageFeedback();
