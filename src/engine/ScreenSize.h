#pragma once

// The screen size in pixels that GUI code reads; the graphics device sets it.
struct ScreenSizeInfo
{
    int width;
    int height;
};

ScreenSizeInfo& ScreenSize();
