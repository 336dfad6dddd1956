#pragma once
#include "engine/TextFunctions.h"
#include <string>
#include <string_view>

// Guards for names that come from data files, typed text or other players' fleets and end up
// in file paths or file sections.

// A plain file name made from a design or scenario name: path separators, drive colons,
// control characters, ".." sequences and a leading dot become "_", and an empty name "_".
std::string MakeSafeFileName(std::string_view name);
// True when the path, taken lexically, lies directly or further down inside the folder.
bool IsPathInsideFolder(const std::string& folder, const std::string& path);
// folder + "/" + safe name + ".txt"; empty when the result would leave the folder.
std::string MakeSafeFilePath(const std::string& folder, std::string_view name);
// True when the text may be used as one component of a path: not empty, no "/" or "\", no "..".
bool IsSafePathPart(std::string_view text);
// A name written on a line of its own must not start a section or break the line.
bool IsSafeLineText(std::string_view text);
// The inside of a bracketed field such as "(12-40)": the first and the last character
// dropped. Fields shorter than two characters read as empty.
std::string StripBrackets(std::string_view field);
// The text with every CR and LF made a blank, for values written on one line of a file.
std::string OneLineText(std::string text);
