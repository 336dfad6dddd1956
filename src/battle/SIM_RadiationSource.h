#pragma once

class SIM_Ship;

// One dose of lingering radiation on a ship: its amount is dealt at every slow update and
// then shrinks by the decay factor until it falls below 1.
struct SIM_RadiationSource
{
    float amount = 0.0f;
    float decay = 0.0f;
    bool active = true;
    SIM_Ship* ship = nullptr;
};
