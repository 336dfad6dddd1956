#pragma once
#include <string_view>

namespace platform
{
// The debugger output channel. Silent unless VELTRANE_DEBUG_OUTPUT is set, in which
// case the text goes to standard error.
void DebuggerOutput(std::string_view text);
} // namespace platform
