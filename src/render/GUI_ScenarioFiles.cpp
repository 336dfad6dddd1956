/*
 * Tests whether a scenario file name is free of path parts, and logs each distinct message once.
 */
#include "render/GUI_ScenarioFiles.h"

#include <set>

#include "engine/GDebugLog.h"

bool GUI_ScenarioFiles::IsBareName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
}

bool GUI_ScenarioFiles::ReportOnce(const std::string& message)
{
    // Shared by all callers and kept until the program ends.
    static std::set<std::string> reported;
    if (!reported.insert(message).second)
    {
        return false;
    }
    GetDebugLog().LogError(message);
    return true;
}
