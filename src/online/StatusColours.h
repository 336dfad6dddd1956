#pragma once
#include <cstdint>

// The colours of the online screens' one-line answers: what the server took, and what it
// refused or never heard.
inline constexpr std::uint32_t kAnswerTakenColour = 0xFF20FF20u;
inline constexpr std::uint32_t kAnswerRefusedColour = 0xFFDC0B0Bu;
