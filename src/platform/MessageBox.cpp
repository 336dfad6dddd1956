#include "platform/MessageBox.h"

#include "platform/Desktop.h"
#include "platform/ModalChild.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform
{
namespace
{
constexpr const char* kBoxSwitch = "--veltrane-message-box";
// The box program's answer when it could show nothing (above every button's position).
constexpr int kNoBox = 251;

// The program that shows the boxes: this one, started again; empty until the game enables
// the boxes (tests and tools show none).
std::string& BoxProgram()
{
    static std::string program;
    return program;
}
} // namespace

bool HasDisplay()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
    {
        return false;
    }
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

void EnableMessageBoxes()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    BoxProgram() = error ? std::string() : self.string();
}

bool IsMessageBoxProcess(int argc, char** argv)
{
    return argc >= 5 && std::strcmp(argv[1], kBoxSwitch) == 0;
}

int RunMessageBoxProcess(int argc, char** argv)
{
    if (!IsMessageBoxProcess(argc, argv))
    {
        return kNoBox;
    }
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (int i = 5; i < argc; ++i)
    {
        const int position = i - 5;
        buttons.push_back(
            {position == 0 ? static_cast<Uint32>(SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT) : 0u,
             position, argv[i]});
    }
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    if (std::strcmp(argv[2], "warning") == 0)
    {
        flags = SDL_MESSAGEBOX_WARNING;
    }
    else if (std::strcmp(argv[2], "error") == 0)
    {
        flags = SDL_MESSAGEBOX_ERROR;
    }
    SDL_MessageBoxData data{};
    data.flags = flags;
    data.title = argv[3];
    data.message = argv[4];
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int pressed = -1;
    if (buttons.empty() || SDL_ShowMessageBox(&data, &pressed) != 0 || pressed < 0 ||
        pressed >= static_cast<int>(buttons.size()))
    {
        return kNoBox;
    }
    return pressed;
}

int ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon,
                   const std::vector<MessageBoxButton>& buttons)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    if (!HasDisplay() || BoxProgram().empty())
    {
        return -1;
    }
    std::vector<MessageBoxButton> shown = buttons;
    if (shown.empty())
    {
        shown.push_back({1, "OK"});
    }
    const char* iconName = icon == MessageBoxIcon::Warning ? "warning"
                           : icon == MessageBoxIcon::Error ? "error"
                                                           : "information";
    std::vector<std::string> words = {BoxProgram(), kBoxSwitch, iconName, caption, text};
    for (const MessageBoxButton& button : shown)
    {
        words.push_back(button.label);
    }
    std::vector<char*> arguments;
    for (std::string& word : words)
    {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);
    // The box is a program of its own (this one, started again), in a child the game waits
    // for: a forked copy of the game would speak to the display over the game's connection
    // and break it, and SDL's box loop inside the game would hold it past a SIGTERM. The
    // box program answers with the position of the button pressed.
    const int position = RunModalInChild(
        [&arguments]()
        {
            ::execv(arguments.front(), arguments.data());
            return -1;
        },
        TerminationRequested);
    if (position < 0 || position >= static_cast<int>(shown.size()))
    {
        return -1;
    }
    return shown[static_cast<std::size_t>(position)].id;
}
} // namespace platform
