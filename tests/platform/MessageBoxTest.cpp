#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
std::vector<char*> CommandLine(std::vector<std::string>& words)
{
    std::vector<char*> line;
    for (std::string& word : words)
    {
        line.push_back(word.data());
    }
    return line;
}

// Only a command line that carries the box switch, an icon, a caption and a text is a box
// program; the game's own switches never are.
TEST(MessageBoxTest, OnlyTheBoxSwitchWithItsWordsMakesABoxProgram)
{
    struct Case
    {
        std::vector<std::string> words;
        bool box;
    };
    std::vector<Case> cases = {
        {{"veltrane", "--veltrane-message-box", "warning", "Assertion", "text", "OK"}, true},
        {{"veltrane", "--veltrane-message-box", "error", "ERROR", "text"}, true},
        {{"veltrane", "--veltrane-message-box", "error", "ERROR"}, false},
        {{"veltrane", "-skirmish=skirmish_convoy", "a", "b", "c"}, false},
        {{"veltrane"}, false},
    };
    for (Case& c : cases)
    {
        std::vector<char*> line = CommandLine(c.words);
        EXPECT_EQ(platform::IsMessageBoxProcess(static_cast<int>(line.size()), line.data()), c.box)
            << c.words.size() << " words";
    }
}

// A box program that can show nothing (no display here, or no button) answers with a status
// above every button's position, which the game takes as a box not shown.
TEST(MessageBoxTest, ABoxThatCannotBeShownAnswersNoButton)
{
    std::vector<std::string> noButton = {"veltrane", "--veltrane-message-box", "warning",
                                         "Assertion", "text"};
    std::vector<char*> line = CommandLine(noButton);
    EXPECT_GT(platform::RunMessageBoxProcess(static_cast<int>(line.size()), line.data()), 250);
    std::vector<std::string> notABox = {"veltrane", "-editor"};
    line = CommandLine(notABox);
    EXPECT_GT(platform::RunMessageBoxProcess(static_cast<int>(line.size()), line.data()), 250);
}

// A program that has not enabled boxes (a test, a tool) shows none, even with a display named:
// no copy of it is started to show one.
TEST(MessageBoxTest, WithoutBoxesEnabledNothingIsStarted)
{
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display != nullptr ? display : "";
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string savedDriver = driver != nullptr ? driver : "";
    ::setenv("DISPLAY", ":424242", 1);
    ::unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(platform::ShowMessageBox("Assertion", "text", platform::MessageBoxIcon::Warning), -1);
    if (display != nullptr)
        ::setenv("DISPLAY", saved.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
    if (driver != nullptr)
        ::setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
}
} // namespace
