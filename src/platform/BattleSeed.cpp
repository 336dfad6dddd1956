/*
 * Reads the battle seed from the environment, accepting only a whole decimal number that fits in
 * 32 bits.
 */
#include "platform/BattleSeed.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace platform
{
std::optional<std::uint32_t> BattleSeedFromEnvironment()
{
    const char* text = std::getenv(kBattleSeedVariable);
    if (text == nullptr)
    {
        return std::nullopt;
    }
    const std::string_view digits(text);
    std::uint32_t seed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
    // Parsing must use up the entire text: "12x" stops early, " 12" fails on the blank and
    // 4294967296 is out of range.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
    {
        return std::nullopt;
    }
    return seed;
}
} // namespace platform
