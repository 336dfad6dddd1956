#pragma once
#include <cstdint>

// Opaque white as an ARGB colour: the untinted colour of sprites and text.
inline constexpr uint32_t kWhite = 0xFFFFFFFFu;
