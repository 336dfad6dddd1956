#include "app/PrefsFile.h"

#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GDataSources.h"
#include "engine/GIniSection.h"
#include "engine/GPlayerFile.h"
#include "platform/FileSystem.h"

#include <string>

namespace
{
// Reports keep the source name they have always been given.
constexpr const char* kPrefsSource = "..\\src\\Game";
constexpr const char* kPrefsFile = "prefs.ini";
} // namespace

void PrefsFile::Save(int width, int height, bool windowed)
{
    std::string text =
        "[prefs]\nwidth = " + std::to_string(width) + "\nheight = " + std::to_string(height) +
        "\nwindowed = " + std::to_string(windowed ? 1 : 0) + "\nsound_channels = 512\n";
    const std::string path = FileToWrite(GDataFolder::ROOT, kPrefsFile);
    if (path.empty())
    {
        return;
    }
    bool written = platform::WriteFileAtomically(path, text);
    ReportAssertFailure(written, kPrefsSource, 257);
}

void PrefsFile::Read(int desktopWidth, int desktopHeight, int& width, int& height, bool& windowed)
{
    // No folder yet, no file: never one at the filesystem's root.
    const std::string path = FileIn(GDataFolder::ROOT, kPrefsFile);
    if (path.empty() || !FileExists(path))
    {
        width = desktopWidth;
        height = desktopHeight;
        windowed = false;
        Save(width, height, windowed);
        return;
    }
    if (!GPlayerFile::CheckSize(path, GPlayerFile::Kind::Prefs) || GPlayerFile::FileHasNul(path))
    {
        GPlayerFile::LogDamage({path, "", 0}, "damaged; the desktop size is used");
        width = desktopWidth;
        height = desktopHeight;
        windowed = false;
        Save(width, height, windowed);
        return;
    }
    GIniSection prefs;
    prefs.Load(path, "prefs");
    width = prefs.GetInt("width");
    height = prefs.GetInt("height");
    windowed = prefs.GetInt("windowed") != 0;
    // No screen is this large; such a number is damage, not a wish.
    constexpr int kLargestWindowSide = 32768;
    const bool wholeNumbers = GPlayerFile::IsWholeNumber(prefs.GetString("width")) &&
                              GPlayerFile::IsWholeNumber(prefs.GetString("height"));
    // A cut file may hold a shortened number that still reads ("76" of "768"): the game
    // writes every key and ends the file with a line feed.
    const bool cut = GPlayerFile::FileEndsCut(path) || !prefs.HasKey("windowed");
    // A missing, zero or absurd size would fail window creation on every start with no way
    // out, so it falls back to the desktop size and the file is mended.
    if (cut || !wholeNumbers || width <= 0 || height <= 0 || width > kLargestWindowSide ||
        height > kLargestWindowSide)
    {
        GPlayerFile::LogDamage(prefs.SectionPosition(),
                               cut ? "cut off; using the desktop size"
                                   : "no usable window size; using the desktop size");
        width = desktopWidth;
        height = desktopHeight;
        Save(width, height, windowed);
    }
}
