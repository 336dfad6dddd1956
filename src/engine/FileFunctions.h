#pragma once
#include <string>
#include <vector>

// Small file toolkit. Names are resolved case-insensitively.

// True for an existing entry that is not a folder.
bool FileExists(const std::string& path);
// Removes a file when it is there; a missing or undeletable file is no error.
void RemoveFileIfPresent(const std::string& path);

// Deletes the folder and everything below it. Symbolic links are removed, never followed.
// False (with a debug-log line) when anything could not be removed; the first file that
// cannot be deleted stops the whole deletion.
bool DeleteDirectoryTree(const std::string& folder);

// The lines of a text file whose first character is "#", whole and in file order. An
// unreadable file logs "Failed to find spreadsheet: <path>" and gives no lines.
std::vector<std::string> LoadSpreadsheet(const std::string& path);
// Appends those lines to the given sequence.
void ReadSpreadsheetLines(const std::string& path, std::vector<std::string>& lines);
