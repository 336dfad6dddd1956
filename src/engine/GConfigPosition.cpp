/*
 * Turns a config position and a message into one line of text, appending only the parts that are
 * known, and passes that line to the debug log when asked.
 */
#include "engine/GConfigPosition.h"

#include "engine/GDebugLog.h"

std::string FormatConfigWarning(const GConfigPosition& where, std::string_view message)
{
    // Without a file name, a section or line would point nowhere, so both are dropped even when
    // set.
    if (where.file.empty())
    {
        return std::string(message);
    }
    std::string text = where.file;
    if (!where.section.empty())
    {
        text += " [" + where.section + "]";
    }
    if (where.line > 0)
    {
        text += " line " + std::to_string(where.line);
    }
    text += ": ";
    text += message;
    return text;
}

void LogConfigWarning(const GConfigPosition& where, std::string_view message)
{
    GetDebugLog().WriteLine(FormatConfigWarning(where, message));
}
