#pragma once
#include <cstddef>

// An index into a list of count entries from a 15-bit runtime draw, as the game's formulas
// take it: draw / 32768 x count, truncated, and never past the end of the list. count must
// be above 0.
inline std::size_t RandomIndexOf(int draw, std::size_t count)
{
    const auto index =
        static_cast<std::size_t>(static_cast<double>(draw) / 32768.0 * static_cast<double>(count));
    return index < count ? index : count - 1;
}
