#pragma once
#include <string>
#include <string_view>

#include "engine/GHook.h"

// The program's whole error reporting: an assertion that reports and goes on, a warning
// that only logs, and a fatal error that tells the user and ends the program.

void ReportAssertFailure(bool condition, std::string_view sourcePath, int line);
void LogWarning(std::string_view sourcePath, int line, std::string_view message);
[[noreturn]] void FatalError(std::string_view sourcePath, int line, std::string_view message);

// The text of the last failed assertion, sent by the error-report mail.
const std::string& GetLastAssertionText();

// What FatalError asks after the message box, before it ends the process. Tests install
// a handler that throws, so they can see the message without ending the test run. A
// handler that returns still ends the process.
class FatalErrorHandler
{
public:
    virtual ~FatalErrorHandler() = default;
    virtual void OnFatalError(const std::string& message) = 0;
};
// The null handler does nothing, so the process ends: what the game itself wants.
GHook<FatalErrorHandler>& FatalErrorHook();

// The game's own name of a source file, "..\\src\\Game" for ".../src/app/Game.cpp": logs and
// the error box never show the folder the game was built in.
std::string GameSourceName(std::string_view buildPath);

// The file's name is worked out only for a failure: asserts sit in the battle's inner loops.
#define VLT_ASSERT(condition)                                                                      \
    do                                                                                             \
    {                                                                                              \
        if (!static_cast<bool>(condition))                                                         \
            ReportAssertFailure(false, GameSourceName(__FILE__), __LINE__);                        \
    } while (false)
#define VLT_WARNING(message) LogWarning(GameSourceName(__FILE__), __LINE__, (message))
#define VLT_FATAL(message) FatalError(GameSourceName(__FILE__), __LINE__, (message))
