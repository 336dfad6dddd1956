#pragma once
#include <string>

// What scenarios and campaign maps have in common: an identifier and a display-name key.
struct SIM_ScenarioBase
{
    std::string name;
    std::string guiname;
};
