#include "platform/Window.h"

#include <SDL2/SDL.h>

#include <vector>

namespace platform
{
namespace
{
std::vector<EventListener>& Listeners()
{
    static std::vector<EventListener> listeners;
    return listeners;
}
bool quitRequested = false;
int mouseX = 0;
int mouseY = 0;
} // namespace

void AddEventListener(EventListener listener) { Listeners().push_back(std::move(listener)); }
void ClearEventListeners() { Listeners().clear(); }

bool CreatePlatformWindow(const WindowSettings&) { return false; }
void DestroyPlatformWindow() {}
bool HasPlatformWindow() { return false; }
void GetWindowSize(int& width, int& height) { width = height = 0; }

bool PumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (event.type == SDL_QUIT)
            quitRequested = true;
        if (event.type == SDL_MOUSEMOTION)
        {
            mouseX = event.motion.x;
            mouseY = event.motion.y;
        }
        for (const auto& listener : Listeners())
            listener(event);
    }
    return !quitRequested;
}
bool QuitRequested() { return quitRequested; }
void RequestQuit() { quitRequested = true; }
void ClearQuitRequest() { quitRequested = false; }
void GetMousePosition(int& x, int& y)
{
    x = mouseX;
    y = mouseY;
}
void SwapWindow() {}
} // namespace platform
