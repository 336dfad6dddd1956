#pragma once
class GUI_Encounter;

// The marker of a pending battle on a world. A stand-in that draws nothing yet.
class GUI_BattleIcon
{
public:
    explicit GUI_BattleIcon(GUI_Encounter* owner) : owner(owner) {}
    virtual ~GUI_BattleIcon() = default;
    virtual void Draw() {}

    GUI_Encounter* owner = nullptr;
};
