/*
 * Builds one line of text for a reported problem, cuts it to a fixed length and passes it to the
 * debug log and, for failed assertions and fatal errors, to a message box as well. An assertion
 * leaves its text in a shared string, which stays readable after the program has gone on. A fatal
 * error logs, shows its box, asks the installed hook and then ends the process.
 */
#include "engine/ErrorFunctions.h"

#include "engine/GDebugLog.h"
#include "engine/GameVersion.h"
#include "engine/ShellFunctions.h"
#include "platform/DebuggerOutput.h"
#include "platform/MessageBox.h"

#include <cstdlib>

namespace
{
constexpr std::size_t kMaxReportText = 511;

// The string is built on first use, so an assertion raised while other globals are still being
// constructed finds it ready.
std::string& AssertionText()
{
    static std::string text;
    return text;
}

// Lets FatalError end the process.
class NullFatalErrorHandler final : public FatalErrorHandler
{
public:
    void OnFatalError(const std::string&) override {}
};

std::string Cut(std::string text)
{
    if (text.size() > kMaxReportText)
    {
        text.resize(kMaxReportText);
    }
    return text;
}

constexpr int kAssertOkButton = 1;
constexpr int kAssertReportButton = 1001;
} // namespace

void ReportAssertFailure(bool condition, std::string_view sourcePath, int line)
{
    if (condition)
    {
        return;
    }
    // Stored before the box opens, because the report mail takes its text from here.
    AssertionText() = Cut("Assertion failure:filename:" + std::string(sourcePath) +
                          ",linenum:" + std::to_string(line) + ",build:" + kGameVersionText);
    int pressed =
        platform::ShowMessageBox("Assertion", AssertionText(), platform::MessageBoxIcon::Warning,
                                 {{kAssertOkButton, "OK"}, {kAssertReportButton, "Report"}});
    if (pressed == kAssertReportButton)
    {
        OpenBugReportMail();
    }
    GetDebugLog().LogError(AssertionText());
}

void LogWarning(std::string_view sourcePath, int line, std::string_view message)
{
    std::string text = Cut(std::string(message) + ":" + std::string(sourcePath) + " " +
                           std::to_string(line) + "\n");
    platform::DebuggerOutput(text);
    GetDebugLog().WriteLine(text);
}

void FatalError(std::string_view sourcePath, int line, std::string_view message)
{
    std::string text =
        Cut(std::string(message) + ":" + std::string(sourcePath) + " " + std::to_string(line));
    // Logged before the box, so the text is handed over even if the process is killed while the
    // box waits.
    GetDebugLog().LogError(text);
    platform::ShowMessageBox("ERROR", text, platform::MessageBoxIcon::Error);
    FatalErrorHook()->OnFatalError(text);
    // Reached when the handler returns; one that throws leaves before it. No static destructors or
    // exit handlers run.
    std::_Exit(EXIT_FAILURE);
}

std::string GameSourceName(std::string_view buildPath)
{
    const std::size_t slash = buildPath.find_last_of("/\\");
    if (slash != std::string_view::npos)
    {
        buildPath.remove_prefix(slash + 1);
    }
    const std::size_t dot = buildPath.rfind('.');
    // The last dot alone is cut: "a/b.test.cpp" gives "..\src\b.test". A dot in first place is
    // kept, so ".cpp" does not become an empty name.
    if (dot != std::string_view::npos && dot != 0)
    {
        buildPath = buildPath.substr(0, dot);
    }
    return "..\\src\\" + std::string(buildPath);
}

const std::string& GetLastAssertionText()
{
    return AssertionText();
}

GHook<FatalErrorHandler>& FatalErrorHook()
{
    return StaticHook<FatalErrorHandler, NullFatalErrorHandler>("fatal error handler");
}
