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
