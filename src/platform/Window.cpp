/*
 * Keeps the program's one window, its OpenGL context, the event listeners, the quit flag and the
 * last mouse position in a single static record that the functions here reach through State().
 * CreatePlatformWindow fills it, and until then the size, icon and swap calls do nothing or report
 * failure. PumpEvents drains SDL's queue once per call and updates the quit flag and mouse
 * position before it passes an event on, so a listener that asks for either sees that event
 * already counted. A quit only sets a flag; nothing here closes the window.
 */
#include "platform/Window.h"

#include "platform/EventScript.h"
#include "platform/X11WindowIcons.h"

#include <SDL2/SDL.h>

#include <vector>

namespace platform
{
namespace
{
// A window without a context is never left behind: creation destroys the window again when the
// context fails, so a non-null window implies that a context was made.
struct WindowState
{
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::vector<EventListener> listeners;
    std::vector<WindowIcon> icons;
    bool quitRequested = false;
    int mouseX = 0;
    int mouseY = 0;
};

// Built on the first call, so listeners can be added before a window exists.
WindowState& State()
{
    static WindowState state;
    return state;
}
} // namespace

void AddEventListener(EventListener listener)
{
    State().listeners.push_back(std::move(listener));
}
void ClearEventListeners()
{
    State().listeners.clear();
}

bool CreatePlatformWindow(const WindowSettings& settings, std::string& error)
{
    auto& state = State();
    if (state.window)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    state.window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         settings.width, settings.height, flags);
    if (!state.window)
    {
        error = SDL_GetError();
        // SDL counts how often a subsystem is started, so a failed attempt gives back the start
        // made above.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    state.context = SDL_GL_CreateContext(state.window);
    if (!state.context)
    {
        // The message is read before the clean-up calls, which may replace it. Setting the pointer
        // back to null lets a later call try again instead of returning true at the top.
        error = SDL_GetError();
        SDL_DestroyWindow(state.window);
        state.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(state.window, state.context);
    // The swap interval belongs to the current context, hence after SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    // The game draws its own cursor.
    SDL_ShowCursor(settings.systemCursor ? SDL_ENABLE : SDL_DISABLE);
    return true;
}

bool HasPlatformWindow()
{
    return State().window != nullptr;
}

namespace
{
// SDL reads the pixels through a bare pointer, so the byte count has to match exactly: a 32 x 32
// picture needs 4096 bytes. Sides run from 1 to 256.
bool Fits(const WindowIcon& icon)
{
    return icon.width > 0 && icon.height > 0 && icon.width <= 256 && icon.height <= 256 &&
           icon.rgba.size() == static_cast<size_t>(icon.width) * icon.height * 4;
}
} // namespace

bool SetWindowIcons(const WindowIcon& large, const WindowIcon& small)
{
    auto& state = State();
    if (!state.window || !Fits(large) || !Fits(small))
        return false;
    // The surface borrows the bytes of the large picture rather than copying them, with rows of
    // width x 4 bytes. SDL takes its own copy for the window, so the surface can be freed right
    // after.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(large.rgba.data()), large.width, large.height, 32, large.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    SDL_SetWindowIcon(state.window, surface);
    SDL_FreeSurface(surface);
    state.icons = {large, small};
    // On X11 the window then lists both, so the title bar and the task bar need not shrink
    // the large one.
    SetX11WindowIcons(state.window, state.icons);
    return true;
}

const std::vector<WindowIcon>& WindowIcons()
{
    return State().icons;
}

void GetWindowSize(int& width, int& height)
{
    // Without a window the caller gets 0 x 0 rather than stale values.
    width = height = 0;
    if (State().window)
        SDL_GL_GetDrawableSize(State().window, &width, &height);
}

bool SetWindowSize(int width, int height, bool fullscreen)
{
    auto* window = State().window;
    if (!window)
        return false;
    // Full screen is left first so that the new size and position apply to an ordinary window; it
    // is entered again only at the end.
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, width, height);
    // The window keeps its place unless that leaves part of it off the desktop (it was made
    // before its size was known), and a full-screen window starts at the display's corner
    // even where no window manager places it.
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_Rect desktop{};
    // The index is negative when SDL cannot tell the display; the first display is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    if (SDL_GetDisplayBounds(display, &desktop) == 0)
    {
        // On a 1920 x 1080 display at the origin, a window 1024 wide stays at x = 896, where its
        // right edge is exactly 1920, but is centred again from x = 897 on.
        if (fullscreen)
            SDL_SetWindowPosition(window, desktop.x, desktop.y);
        else if (x < desktop.x || y < desktop.y || x + width > desktop.x + desktop.w ||
                 y + height > desktop.y + desktop.h)
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                  SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    if (fullscreen)
        return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    return true;
}

std::vector<DisplayModeInfo> ListDisplayModes()
{
    std::vector<DisplayModeInfo> modes;
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return modes;
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
        return modes;
    // A negative count, SDL's error result, skips the loop and gives an empty list.
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i)
    {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.format == desktop.format)
            modes.push_back({mode.w, mode.h, mode.refresh_rate, mode.format});
    }
    return modes;
}

bool PumpEvents()
{
    auto& state = State();
    // Without the video subsystem there is no queue to read, but a quit from RequestQuit still
    // counts.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return !state.quitRequested;
    // Synthetic input of a headless run joins the queue first; nothing without a script.
    FeedEventScript();
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        // A quit does not end the loop: the events behind it are still read and forwarded.
        if (event.type == SDL_QUIT)
            state.quitRequested = true;
        else if (event.type == SDL_MOUSEMOTION)
        {
            state.mouseX = event.motion.x;
            state.mouseY = event.motion.y;
        }
        else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
        {
            state.mouseX = event.button.x;
            state.mouseY = event.button.y;
        }
        // A listener may add listeners; iterate by index over the ones present now.
        const size_t count = state.listeners.size();
        for (size_t i = 0; i < count; ++i)
            state.listeners[i](event);
    }
    return !state.quitRequested;
}

bool QuitRequested()
{
    return State().quitRequested;
}

bool QuitPending()
{
    if (State().quitRequested)
        return true;
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    // Pumping only moves the system's events into SDL's queue. Peeking with no buffer counts the
    // quit events without taking them out, so the next PumpEvents still finds them.
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}
void RequestQuit()
{
    State().quitRequested = true;
}
void ClearQuitRequest()
{
    State().quitRequested = false;
}

void GetMousePosition(int& x, int& y)
{
    x = State().mouseX;
    y = State().mouseY;
}

void SwapWindow()
{
    if (State().window)
        SDL_GL_SwapWindow(State().window);
}
} // namespace platform
