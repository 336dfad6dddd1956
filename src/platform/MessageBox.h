#pragma once
#include <string>
#include <vector>

// Message boxes. With no display (headless runs, tests) nothing blocks: the box is written
// to standard error and reported as not shown, so the caller can log it.
namespace platform
{
enum class MessageBoxIcon
{
    Information,
    Warning,
    Error
};

struct MessageBoxButton
{
    int id = 0;
    std::string label;
};

bool HasDisplay();

// Shows a modal box and returns the id of the button pressed, or -1 when no box could be
// shown. With no buttons given, an "OK" button with id 1 is used.
int ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon,
                   const std::vector<MessageBoxButton>& buttons = {});
} // namespace platform
