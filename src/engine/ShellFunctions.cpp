/*
 * Passes targets to the desktop opener and builds the bug-report mail on top of that. The result
 * comes back through the outcome callback.
 */
#include "engine/ShellFunctions.h"

#include <utility>

#include "engine/ErrorFunctions.h"
#include "engine/StringTable.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"

void OpenWithShell(const std::string& target, GDesktopOpener::Outcome outcome)
{
    DesktopOpener()->Open(target, std::move(outcome));
}

std::string MakeBugReportMailLink(const std::string& body)
{
    // Encoding keeps an "&" or a line break in the report from ending the body field early.
    return "mailto:" + std::string(kSupportMailAddress) +
           "?subject=" + platform::PercentEncode("bugreport") +
           "&body=" + platform::PercentEncode(body);
}

void OpenBugReportMail()
{
    // The lambda captures nothing, so it stays valid after this function has returned.
    OpenWithShell(MakeBugReportMailLink(GetLastAssertionText()),
                  [](bool opened)
                  {
                      if (!opened)
                          platform::ShowMessageBox(GetString("BUGREPORT_NOT_OPENED_TITLE"),
                                                   GetString("BUGREPORT_NOT_OPENED_TEXT"),
                                                   platform::MessageBoxIcon::Warning);
                  });
}
