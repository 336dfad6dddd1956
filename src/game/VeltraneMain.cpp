#include "engine/ErrorFunctions.h"
#include "engine/GCommandLine.h"
#include "engine/GDebugLog.h"
#include "game/Game.h"
#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "platform/ProcessHeap.h"
#include "platform/Window.h"
#include "platform/WindowEvents.h"

#include <chrono>
#include <thread>

// The process entry: start-up, then the loop that pumps the window's events and runs a
// frame whenever none are waiting and the game is active.
int VeltraneMain(int argc, char** argv)
{
    // Started again only to show a message box for the game (see platform/MessageBox.h).
    if (platform::IsMessageBoxProcess(argc, argv))
    {
        return platform::RunMessageBoxProcess(argc, argv);
    }
    platform::EnableMessageBoxes();
    platform::UseLargePagesForHeap();
    platform::InstallTerminationHandler();
    // The game wants no more than the message box: a fatal error then ends the process.
    FatalErrorHook().InstallNull();
    GetCommandLineArgs().Parse(GCommandLine::FromArgv(argc, argv));

    Game& game = GetGame();
    AppFlags& flags = GetAppFlags();
    platform::SetWindowFocusCallback([&game](bool active) { game.OnActivateApp(active); });

    flags.running = game.Init();
    flags.focus = true;
    if (!flags.running)
    {
        return 0;
    }

    flags.loopStarted = true;
    GetDebugLog().WriteLine("Entering main loop");
    while (!game.IsShutDown())
    {
        platform::PumpEvents();
        if (platform::QuitRequested() || platform::TerminationRequested())
        {
            game.OnDestroy();
            break;
        }
        if (flags.running)
        {
            game.Frame();
        }
        else
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return 0;
}
