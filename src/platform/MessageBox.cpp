#include "platform/MessageBox.h"

#include "platform/Desktop.h"
#include "platform/ModalChild.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform
{
bool HasDisplay()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
    {
        return false;
    }
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

int ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon,
                   const std::vector<MessageBoxButton>& buttons)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    if (!HasDisplay())
    {
        return -1;
    }

    std::vector<SDL_MessageBoxButtonData> sdlButtons;
    if (buttons.empty())
    {
        sdlButtons.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"});
    }
    for (const auto& button : buttons)
    {
        sdlButtons.push_back({0, button.id, button.label.c_str()});
    }
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    if (icon == MessageBoxIcon::Warning)
    {
        flags = SDL_MESSAGEBOX_WARNING;
    }
    else if (icon == MessageBoxIcon::Error)
    {
        flags = SDL_MESSAGEBOX_ERROR;
    }
    SDL_MessageBoxData data{};
    data.flags = flags;
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = static_cast<int>(sdlButtons.size());
    data.buttons = sdlButtons.data();
    // The box runs in a child process: SDL's own box loop would hold the game past a
    // SIGTERM. The child reports the button's position, which fits an exit status.
    const int position = RunModalInChild(
        [&]()
        {
            int pressed = -1;
            if (SDL_ShowMessageBox(&data, &pressed) != 0)
            {
                return -1;
            }
            for (std::size_t i = 0; i < sdlButtons.size(); ++i)
            {
                if (sdlButtons[i].buttonid == pressed)
                {
                    return static_cast<int>(i);
                }
            }
            return -1;
        },
        TerminationRequested);
    if (position < 0 || position >= static_cast<int>(sdlButtons.size()))
    {
        return -1;
    }
    return sdlButtons[static_cast<std::size_t>(position)].buttonid;
}
} // namespace platform
