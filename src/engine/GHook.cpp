#include "engine/GHook.h"

#include "engine/GDebugLog.h"

void LogNullHookUse(const char* hookName)
{
    GetDebugLog().WriteLine(std::string("No ") + hookName + " installed: the null one answers");
}
