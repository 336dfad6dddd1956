#pragma once

// The screen size in pixels, set when the graphics device is made and read by the GUI to
// centre and clamp windows.
struct ScreenSizeInfo
{
    int width;
    int height;
};

// 1024 x 768 until the device sets it.
ScreenSizeInfo& ScreenSize();
