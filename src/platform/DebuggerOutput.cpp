/*
 * Writes text to standard error by its length, so no terminator is needed; the environment is read
 * once, at the first call.
 */
#include "platform/DebuggerOutput.h"

#include <cstdio>
#include <cstdlib>

namespace platform
{
void DebuggerOutput(std::string_view text)
{
    static const bool enabled = std::getenv("VELTRANE_DEBUG_OUTPUT") != nullptr;
    if (enabled)
    {
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
}
} // namespace platform
