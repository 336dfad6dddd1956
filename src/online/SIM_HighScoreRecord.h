#pragma once
#include <cstdint>
#include <string>

// One line of a survival scenario's online score table, in the server's order.
struct SIM_HighScoreRecord
{
    std::string name;
    std::string detail;
    std::int32_t score = 0;
};
