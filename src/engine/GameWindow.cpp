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
    std::string error;
    if (!platform::CreatePlatformWindow(settings, error))
    {
        GetDebugLog().LogError("CreateWindow: " + error);
        FatalWindowsError("CreateWindow");
    }
    return true;
}
