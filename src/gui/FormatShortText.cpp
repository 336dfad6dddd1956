/*
 * Measures the formatted text first, then writes it in full and cuts it, so no fixed buffer can
 * overflow.
 */
#include "gui/FormatShortText.h"

#include <cstdarg>
#include <cstdio>

std::string FormatShortText(const char* format, ...)
{
    constexpr size_t kMaxLength = 31;
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    // Measuring uses up an argument list, so it works on a copy and the original serves the real
    // write.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string text;
    // Empty output or a formatting error gives an empty string.
    if (length > 0)
    {
        // One extra character for the terminator, trimmed off again after the write.
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, arguments);
        text.resize(static_cast<size_t>(length));
    }
    va_end(arguments);
    if (text.size() > kMaxLength)
        text.resize(kMaxLength);
    return text;
}
