#pragma once
#include <cstdint>
#include <optional>

// A seed for the campaign's battles that tests give the real game through the environment
// variable VELTRANE_BATTLE_SEED: a new campaign then draws its opponents and battle seeds from
// it, so a scripted campaign meets the same opponent in the same battle every run. Players
// never set it; without it (or with no number in it) a new campaign is seeded from the clock.
namespace platform
{
inline constexpr const char* kBattleSeedVariable = "VELTRANE_BATTLE_SEED";

std::optional<std::uint32_t> BattleSeedFromEnvironment();
} // namespace platform
