#pragma once
#include <cstdint>
#include <string>

class SIM_Ship;

// One crew radio line waiting in the comms queue; its text is filled when the comms panel
// takes it.
struct SIM_CommsMessage
{
    std::int32_t id = 0;
    std::string text;
    const SIM_Ship* ship = nullptr;
    float priority = 0.0f;
    // The battle clock when it was sent.
    float time = 0.0f;
};
