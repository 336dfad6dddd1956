#pragma once
#include <functional>

namespace platform
{
// Runs a blocking piece of user interface (a message box) in a child process and waits for
// it, so that the game itself never sits in a loop it does not own: when abandon() answers
// true (SIGTERM arrived, say) the child is ended and the caller goes on to shut down in
// order. Returns what body returned (0 to 250), or -1 when abandoned or when no child could
// be made. The child ends with _exit: it runs no destructors and writes no files.
int RunModalInChild(const std::function<int()>& body, const std::function<bool()>& abandon);
} // namespace platform
