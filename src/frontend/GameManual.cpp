#include "frontend/GameManual.h"

#include <cstdlib>

#include "app/APP_UsageMetrics.h"
#include "app/SIM_Options.h"
#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/ShellFunctions.h"
#include "engine/StringTable.h"
#include "gui/GUI_Message.h"
#include "platform/FileSystem.h"

namespace
{
bool& HandOverPending()
{
    static bool pending = false;
    return pending;
}

void SayNotOpened(const char* textKey, const std::string& path)
{
    GetDebugLog().WriteLine("Manual not opened (" + std::string(textKey) + "): " + path);
    std::string text = GetString(textKey);
    ReplaceTextToken("<FILE>", path, text);
    ShowMessage(text, "MANUAL_NOT_OPENED_TITLE");
}
} // namespace

void OpenManualAndLeave(const std::string& path, const char* usageFlag)
{
    GetUsageMetrics().SetFlag(usageFlag, true);
    // Closing the game for a file that is not there would leave the player with nothing.
    if (!FileExists(path))
    {
        SayNotOpened("MANUAL_MISSING_TEXT", path);
        return;
    }
    if (HandOverPending())
        return;
    HandOverPending() = true;
    // The folder's own spelling of the name, for the program that shows it.
    OpenWithShell(platform::ResolvePath(path),
                  [path](bool opened)
                  {
                      HandOverPending() = false;
                      if (!opened)
                      {
                          SayNotOpened("MANUAL_NO_VIEWER_TEXT", path);
                          return;
                      }
                      GetDebugLog().WriteLine("Manual handed to the desktop's viewer: " + path);
                      // The process ends without the orderly shutdown, so everything the
                      // game keeps is written first: the options (volumes are otherwise
                      // saved when the options screen is left) and the usage counters; the
                      // unlock and score files are written whenever they change.
                      GetOptions().Save();
                      GetUsageMetrics().Close();
                      GetDebugLog().Close();
                      std::_Exit(0);
                  });
}
