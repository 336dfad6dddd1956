#pragma once

class SIM_Ship;

// One target of a target manager: a ship or a point of the map.
struct SIM_TargetRecord
{
    enum class Kind
    {
        SHIP = 0,
        POINT = 1,
    };
    Kind kind = Kind::POINT;
    SIM_Ship* ship = nullptr;
    float x = 0.0f;
    float y = 0.0f;
};
