/*
 * Adds a listener that passes on only the window's focus events, as true for gained and false for
 * lost; calling it again adds a second listener beside the first.
 */
#include "platform/WindowEvents.h"

#include "platform/Window.h"

#include <SDL.h>

namespace platform
{
void SetWindowFocusCallback(std::function<void(bool active)> onActivate)
{
    AddEventListener(
        [onActivate = std::move(onActivate)](const SDL_Event& event)
        {
            if (event.type != SDL_WINDOWEVENT)
            {
                return;
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            {
                onActivate(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            }
        });
}
} // namespace platform
