#include "platform/WindowEvents.h"

#include "platform/Window.h"

#include <SDL.h>

namespace platform
{
void SetWindowEventCallbacks(std::function<void(bool active)> onActivate,
                             std::function<void()> onClose)
{
    AddEventListener(
        [onActivate = std::move(onActivate), onClose = std::move(onClose)](const SDL_Event& event)
        {
            if (event.type == SDL_QUIT)
            {
                onClose();
                return;
            }
            if (event.type != SDL_WINDOWEVENT)
            {
                return;
            }
            switch (event.window.event)
            {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                onActivate(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                onActivate(false);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                onClose();
                break;
            default:
                break;
            }
        });
}
} // namespace platform
