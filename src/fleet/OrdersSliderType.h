#pragma once
#include <cstdint>

// How an order slider reads its knob: FLOAT spans a minimum..maximum range, PERCENTAGE is
// the knob's place itself, a fraction 0..1.
enum class OrdersSliderType : std::int32_t
{
    FLOAT = 0,
    PERCENTAGE = 1,
};
