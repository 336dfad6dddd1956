#pragma once
#include <cstddef>

#include "platform/RuntimeRandom.h"

// An index into a list of count entries from the 15-bit runtime generator, as the game's
// formulas draw it: draw / 32768 x count, truncated, and never past the end of the list.
// count must be above 0.
inline std::size_t RandomIndex(std::size_t count)
{
    const double draw = static_cast<double>(platform::RuntimeRandom());
    const auto index = static_cast<std::size_t>(draw / 32768.0 * static_cast<double>(count));
    return index < count ? index : count - 1;
}
