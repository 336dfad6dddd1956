#pragma once
#include <vector>

class SIM_Ship;

// One of the scheduler's ten slow-update groups.
struct SIM_UpdateBucket
{
    float accumulator = 0.0f;
    std::vector<SIM_Ship*> ships;
};
