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

// Lets this program show message boxes: each is shown by the program started again with a
// switch, which RunMessageBoxProcess answers. Programs that never call this (tests, tools)
// show no box.
void EnableMessageBoxes();
// True for the command line of such a box program.
bool IsMessageBoxProcess(int argc, char** argv);
// Shows the box its command line describes and returns its exit status: the position of the
// button pressed, or a value above every position when no box could be shown.
int RunMessageBoxProcess(int argc, char** argv);

// Shows a modal box and returns the id of the button pressed, or -1 when no box could be
// shown. With no buttons given, an "OK" button with id 1 is used.
int ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon,
                   const std::vector<MessageBoxButton>& buttons = {});
} // namespace platform
