#pragma once
class GUI_Encounter;

// The satellites orbiting a world. A stand-in that draws nothing yet.
class GUI_OrbitFluffCollection
{
public:
    explicit GUI_OrbitFluffCollection(GUI_Encounter* owner) : owner(owner) {}
    virtual ~GUI_OrbitFluffCollection() = default;
    virtual void Draw() {}

    GUI_Encounter* owner = nullptr;
};
