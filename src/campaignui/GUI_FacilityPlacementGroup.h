#pragma once
class GUI_Encounter;

// Where a new facility may go on a world. A stand-in that draws nothing yet.
class GUI_FacilityPlacementGroup
{
public:
    explicit GUI_FacilityPlacementGroup(GUI_Encounter* owner) : owner(owner) {}
    virtual ~GUI_FacilityPlacementGroup() = default;
    virtual void Draw() {}

    GUI_Encounter* owner = nullptr;
};
