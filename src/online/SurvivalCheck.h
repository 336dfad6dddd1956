#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>

// The check value that travels with a survival score. The game and the server share the
// rule and its key; the key is a setting (VELTRANE_SURVIVAL_KEY here, --survival-key on the
// server) with the same default on both sides. It only stops a score typed into an address
// bar: anyone holding the game can work the value out, so it proves nothing against a
// determined player.
inline constexpr std::uint32_t kDefaultSurvivalCheckKey = 0x5EA1C0DEu;

// A 32-bit mix of the score and the key, kept positive so it reads the same as a decimal
// int on both sides.
inline std::int32_t SurvivalCheckValue(std::int64_t score, std::uint32_t key)
{
    std::uint32_t value = static_cast<std::uint32_t>(score) * 2654435761u;
    value ^= key;
    value ^= value >> 15;
    value *= 2246822519u;
    value ^= value >> 13;
    return static_cast<std::int32_t>(value & 0x7FFFFFFFu);
}

// Parses a key written in decimal or as 0x-hexadecimal; the default when absent or bad.
inline std::uint32_t ParseSurvivalCheckKey(const char* text)
{
    if (text == nullptr || *text == '\0')
    {
        return kDefaultSurvivalCheckKey;
    }
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 0);
    if (end == nullptr || *end != '\0' || value > 0xFFFFFFFFull)
    {
        return kDefaultSurvivalCheckKey;
    }
    return static_cast<std::uint32_t>(value);
}

inline std::uint32_t SurvivalCheckKey()
{
    return ParseSurvivalCheckKey(std::getenv("VELTRANE_SURVIVAL_KEY"));
}
