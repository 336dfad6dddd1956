#pragma once

// A screen rectangle in whole pixels: left and top inside, right and bottom just outside.
struct GRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
