#include "engine/ShellFunctions.h"

#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"
#include "platform/Shell.h"

bool OpenWithShell(const std::string& target)
{
    std::string error;
    if (!platform::OpenWithSystem(target, error))
    {
        GetDebugLog().WriteLine(error);
        return false;
    }
    return true;
}

std::string MakeBugReportMailLink(const std::string& body)
{
    return "mailto:" + std::string(kSupportMailAddress) +
           "?subject=" + platform::PercentEncode("bugreport") +
           "&body=" + platform::PercentEncode(body);
}

void OpenBugReportMail()
{
    OpenWithShell(MakeBugReportMailLink(GetLastAssertionText()));
}
