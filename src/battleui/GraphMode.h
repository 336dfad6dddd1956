#pragma once
#include <cstdint>

// The four views of the statistics graph, chosen by its tabs.
enum class GraphMode : std::int32_t
{
    TimeMode = 0,
    HpMode = 1,
    PieMode = 2,
    ModuleMode = 3,
};
