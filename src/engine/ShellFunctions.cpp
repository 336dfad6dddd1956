#include "engine/ShellFunctions.h"

#include "engine/ErrorFunctions.h"
#include "engine/GDesktopOpener.h"
#include "engine/StringTable.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"

std::string MakeBugReportMailLink(const std::string& body)
{
    return "mailto:" + std::string(kSupportMailAddress) +
           "?subject=" + platform::PercentEncode("bugreport") +
           "&body=" + platform::PercentEncode(body);
}

void OpenBugReportMail()
{
    DesktopOpener()->Open(MakeBugReportMailLink(GetLastAssertionText()),
                          [](bool opened)
                          {
                              if (!opened)
                                  platform::ShowMessageBox(GetString("BUGREPORT_NOT_OPENED_TITLE"),
                                                           GetString("BUGREPORT_NOT_OPENED_TEXT"),
                                                           platform::MessageBoxIcon::Warning);
                          });
}
