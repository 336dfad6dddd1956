#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Where a piece of config text was read: the file, the section and the line. Every warning
// about data names it in the same form, so whoever wrote the file can go straight to the line.
struct GConfigPosition
{
    std::string file;
    // Without brackets; empty when the warning is about the file as a whole.
    std::string section;
    // Counted from 1; 0 when no line holds the thing (a section the file does not have).
    std::int32_t line = 0;
};

// "file [section] line 12: message". The parts that are not known are left out: no line
// gives "file [section]: message", no section "file: message", no file the message alone.
std::string FormatConfigWarning(const GConfigPosition& where, std::string_view message);

// Writes the formatted warning as one line of the debug log.
void LogConfigWarning(const GConfigPosition& where, std::string_view message);
