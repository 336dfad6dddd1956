#pragma once
#include <string>

// Formats a short label the way printf does, cut to 31 characters (the labels' old
// 32-character buffer, whose limit screens still rely on for layout).
std::string FormatShortText(const char* format, ...) __attribute__((format(printf, 1, 2)));
