#pragma once

// prefs.ini in the user root: the window size and whether it is windowed.
class PrefsFile
{
public:
    static void Save(int width, int height, bool windowed);
    // Reads the file, writing it first when missing or unusable (then the desktop size).
    static void Read(int desktopWidth, int desktopHeight, int& width, int& height, bool& windowed);
};
