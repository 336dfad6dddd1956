#pragma once

// Creates the one game window ("Veltrane", 1280 x 1024 until the device sizes it) with
// its GL context. A failure ends the program through FatalWindowsError("CreateWindow").
// Returns true; a second call keeps the existing window.
bool CreateGameWindow(bool windowed);
