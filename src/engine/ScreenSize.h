#pragma once

// The screen size in pixels, set when the graphics device is made and read by the GUI to
// centre and clamp windows.
struct ScreenSizeInfo
{
    int width;
    int height;
};

// The smallest screen height the game runs at: a smaller desktop counts as this high, and
// the options offer no resolution below it.
inline constexpr int kMinScreenHeight = 768;

// 1024 x 768 until the device sets it.
ScreenSizeInfo& ScreenSize();
