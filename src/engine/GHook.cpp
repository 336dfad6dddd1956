/*
 * Builds the line that a hook logs when its null implementation is used, naming the install call
 * only when the hook was given one.
 */
#include "engine/GHook.h"

#include "engine/GDebugLog.h"

void LogNullHookUse(const char* hookName, const char* installedBy)
{
    std::string line = std::string("No ") + hookName + " installed: the null one answers";
    if (installedBy != nullptr)
    {
        line += std::string(" (") + installedBy + " was never called)";
    }
    GetDebugLog().WriteLine(line);
}
