#pragma once
#include <cstdint>

// The game's callbacks are a plain function and one user word (often the owning window),
// the same shape the screen fader takes.
using GUI_Callback = void (*)(intptr_t userData);
