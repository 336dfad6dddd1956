#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

union SDL_Event;

// The game's one window and its event pump. Every SDL event pumped is handed to the
// registered listeners in the order they were added (input registers one for keyboard and
// mouse); a quit request is remembered until cleared.
namespace platform
{
using EventListener = std::function<void(const SDL_Event&)>;
void AddEventListener(EventListener listener);
// Drops every listener (tests, shutdown).
void ClearEventListeners();

struct WindowSettings
{
    std::string title = "Veltrane";
    int width = 1024;
    int height = 768;
    bool fullscreen = false;
    bool vsync = false;
    bool hidden = false;       // headless runs and tests
    bool systemCursor = false; // the game draws its own
};

// Creates the window with an OpenGL 3.3 core context current on the calling thread.
// False, with the reason, when no window or context can be had. A second call keeps the
// window that exists.
bool CreatePlatformWindow(const WindowSettings& settings, std::string& error);
bool HasPlatformWindow();

// One icon picture: RGBA bytes, top row first.
struct WindowIcon
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};
// Gives the window its large and small icons, for its title bar and the task bar. SDL 2 hands
// the desktop one picture a window, the large one; on X11 the window lists both itself. False,
// leaving the icon as it was, without a window or when a picture's bytes do not match its size.
bool SetWindowIcons(const WindowIcon& large, const WindowIcon& small);
// The icons the window was last given, large first; none before.
const std::vector<WindowIcon>& WindowIcons();

// The drawable size of the window in pixels.
void GetWindowSize(int& width, int& height);
bool SetWindowSize(int width, int height, bool fullscreen);

// The modes of the first display in the desktop's pixel format, in the system's order (a
// size appears once for every refresh rate).
struct DisplayModeInfo
{
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    uint32_t format = 0;
};
std::vector<DisplayModeInfo> ListDisplayModes();

// Reads every pending event and forwards it to the listeners. Returns false once a quit
// has been requested.
bool PumpEvents();
bool QuitRequested();
// True when a quit is asked for, also one still waiting in the queue for the next frame's
// pump (the window closed while the main thread was busy); queued events stay where they are.
bool QuitPending();
void RequestQuit();
void ClearQuitRequest();

// The mouse position in client-area pixels, as last seen by the event pump.
void GetMousePosition(int& x, int& y);

// Presents the back buffer.
void SwapWindow();
} // namespace platform
