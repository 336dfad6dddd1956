#include "engine/GameWindow.h"

#include "engine/GDebugLog.h"
#include "engine/SystemFunctions.h"
#include "platform/Window.h"

bool CreateGameWindow(bool windowed)
{
    platform::WindowSettings settings;
    settings.title = "Veltrane";
    settings.width = 1280;
    settings.height = 1024;
    settings.fullscreen = !windowed;
    // The game shows the system's arrow, wait and hand cursors, chosen each frame.
    settings.systemCursor = true;
    std::string error;
    if (!platform::CreatePlatformWindow(settings, error))
    {
        GetDebugLog().LogError("CreateWindow: " + error);
        FatalWindowsError("CreateWindow");
    }
    return true;
}
