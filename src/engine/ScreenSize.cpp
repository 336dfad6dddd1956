/*
 * Holds the one screen size that every caller shares by reference.
 */
#include "engine/ScreenSize.h"

ScreenSizeInfo& ScreenSize()
{
    static ScreenSizeInfo size{1024, 768};
    return size;
}
