#pragma once
#include <string>

// A particle emitter on a damage mark: offset from the hull centre and its configuration.
struct SIM_TargetEmitter
{
    float x = 0.0f;
    float y = 0.0f;
    std::string emitter;
};
