#pragma once
#include <cstdint>
#include <functional>

// What a button or a question does when chosen: a plain function taking one user word, or a
// lambda bound to the window that owns the button (the button dies with its window, so the
// window is alive whenever the button runs it).
using GUI_Callback = std::function<void(intptr_t userData)>;
