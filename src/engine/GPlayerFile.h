#pragma once
#include "engine/GConfigPosition.h"

#include <cstdint>
#include <string>
#include <string_view>

// The files the player's folder holds are outside data: a careless tool, a full disk or a
// crash may have damaged them. Reading one must never stop the game, so each kind has a size
// limit well above anything the game writes, damage is logged as one line naming the file,
// and a damaged record is kept aside (never deleted) before a fresh one replaces it.
class GPlayerFile
{
public:
    enum class Kind
    {
        Design,
        Deployment,
        Progress,
        Unlocks,
        Options,
        Prefs,
        TutorialSeen,
    };

    // About a hundred times the largest file of the kind the game writes.
    static std::int64_t SizeLimit(Kind kind);
    static const char* KindName(Kind kind);

    // True when the file exists and is within the kind's limit. An oversized file is
    // refused with a log line; a missing one is not damage and logs nothing.
    static bool CheckSize(const std::string& path, Kind kind);

    // One debug-log line: where it was (file and, when known, line) and what was wrong.
    static void LogDamage(const GConfigPosition& where, std::string_view what);

    // Renames a damaged file beside itself ("sc.dat" becomes "sc.dat.damaged", then
    // "sc.dat.damaged2" and so on, never over an earlier one); the caller logs it.
    // Returns the new path, or an empty text when it could not be moved.
    static std::string KeepAside(const std::string& path);

    // A whole number as the game writes one: an optional "-", then digits, within 32 bits.
    // "nan", "1e9", "12abc" and 99999999999 are not.
    static bool IsWholeNumber(std::string_view text);

    // A decimal number as the game writes one: an optional sign, digits with at most one
    // ".", and at least one digit. "nan", "inf" and "1e300" are not.
    static bool IsDecimalNumber(std::string_view text);

    // Whether a file that is not empty ends without a line feed: the game ends every file
    // it writes with one, so such a file was cut off.
    static bool FileEndsCut(const std::string& path);

    // Whether the bytes (the file) hold a NUL: the game never writes one in a text file.
    static bool HasNul(std::string_view bytes);
    static bool FileHasNul(const std::string& path);
};
