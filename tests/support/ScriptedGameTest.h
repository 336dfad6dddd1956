#pragma once
// A fixture that drives the real game binary, headless, as a player would: it starts the game
// in a home of its own with a named pipe as its event script (the window's event pump reads
// it) and writes mouse and key events into the pipe, while the test follows the game through
// its debug log and files. Header-only, as the game's path comes from the test binary's own
// VELTRANE_BINARY.
#include "HeadlessGame.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport
{
class ScriptedGameTest : public ::testing::Test
{
protected:
    using Clock = std::chrono::steady_clock;

    static constexpr int kKeyEnter = 28;

    void SetUp() override { signal(SIGPIPE, SIG_IGN); }
    void TearDown() override
    {
        if (script_ >= 0)
        {
            close(script_);
            script_ = -1;
        }
        if (pid_ > 0)
        {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    std::string UserRoot() const { return home_.str() + "/Documents/My Games/Veltrane"; }
    std::string DebugLog() const { return UserRoot() + "/debug/debug.txt"; }
    std::string ScriptPath() const { return home_ / "events"; }

    // A returning player's road: the tutorial's windows, which stand over the very buttons the
    // scripts click, have been read before (the tutorial has tests of its own).
    void MarkEveryTutorialStepSeen()
    {
        std::istringstream steps(ReadFile("data/tutorial.csv"));
        std::string seen = "[seen]\n";
        for (std::string line; std::getline(steps, line);)
        {
            if (line.starts_with("#,"))
            {
                seen += line.substr(2, line.find(',', 2) - 2) + "\n";
            }
        }
        WriteFile(UserRoot() + "/tutorial_seen.ini", seen);
    }

    // Starts the game with the pipe as its event script and opens the pipe's writing end,
    // which succeeds once the game's pump has opened the reading end. extraEnvironment adds
    // "NAME=value" entries (the server's address, for one).
    bool StartGame(const std::vector<std::string>& extraEnvironment = {})
    {
        if (mkfifo(ScriptPath().c_str(), 0600) != 0)
        {
            ADD_FAILURE() << "mkfifo: " << errno;
            return false;
        }
        std::vector<std::string> environment = {"VELTRANE_EVENT_SCRIPT=" + ScriptPath()};
        environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
        pid_ = StartHeadlessGame(VELTRANE_BINARY, home_.str(), environment);
        if (pid_ < 0)
        {
            ADD_FAILURE() << "could not start " << VELTRANE_BINARY;
            return false;
        }
        return WaitFor(
            "the game's event pump",
            [this]
            {
                script_ = open(ScriptPath().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                return script_ >= 0;
            },
            std::chrono::seconds(180));
    }

    void Send(const std::string& lines)
    {
        ASSERT_GE(script_, 0);
        ssize_t written = 0;
        while (written < static_cast<ssize_t>(lines.size()))
        {
            const ssize_t count = write(script_, lines.data() + written, lines.size() - written);
            if (count < 0 && errno == EAGAIN)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            ASSERT_GT(count, 0) << "the game stopped reading its event script";
            written += count;
        }
    }
    static std::string At(const int (&point)[2])
    {
        return std::to_string(point[0]) + " " + std::to_string(point[1]);
    }
    void Click(const int (&point)[2]) { Send("click " + At(point) + "\n"); }
    void Key(int code) { Send("key " + std::to_string(code) + "\n"); }
    void Wait(int frames) { Send("wait " + std::to_string(frames) + "\n"); }
    // Types lower-case letters, digits, blanks and commas as a player's keys would.
    void Type(const std::string& text)
    {
        static constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
        static constexpr int kRowStarts[] = {16, 30, 44};
        for (const char c : text)
        {
            int code = 0;
            if (c == ' ')
            {
                code = 57;
            }
            else if (c == ',')
            {
                code = 51;
            }
            else if (c >= '1' && c <= '9')
            {
                code = 2 + (c - '1');
            }
            else if (c == '0')
            {
                code = 11;
            }
            for (int row = 0; row < 3 && code == 0; ++row)
            {
                if (const size_t at = kRows[row].find(c); at != std::string_view::npos)
                {
                    code = kRowStarts[row] + static_cast<int>(at);
                }
            }
            ASSERT_NE(code, 0) << "no key types '" << c << "'";
            Key(code);
        }
    }

    // The tutorial steps shown so far; each new one is closed with Enter as a player would
    // (a step that pauses the battle would otherwise hold it forever).
    void CloseNewTutorialSteps()
    {
        std::istringstream seen(ReadFile(UserRoot() + "/tutorial_seen.ini"));
        int steps = 0;
        for (std::string line; std::getline(seen, line);)
        {
            steps += !line.empty() && line != "[seen]";
        }
        for (; tutorialStepsClosed_ < steps; ++tutorialStepsClosed_)
        {
            Key(kKeyEnter);
        }
    }

    // Called between the looks of a wait while the pipe is open; a road that meets the
    // tutorial closes its steps here.
    virtual void WhileWaiting() {}

    // Waits until done answers true. False, with a failure naming what was awaited, when the
    // game ended or the bound passed (a guard against a hang; a sanitizer build on a busy
    // machine is slow).
    bool WaitFor(const std::string& what, const std::function<bool()>& done,
                 std::chrono::seconds bound = std::chrono::seconds(120))
    {
#ifdef VELTRANE_SANITIZED_TESTS
        // The game under a sanitizer, beside the suite's other cases, runs several times slower.
        bound *= 3;
#endif
        const auto end = Clock::now() + bound;
        while (Clock::now() < end)
        {
            if (done())
            {
                return true;
            }
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_)
            {
                pid_ = -1;
                ADD_FAILURE() << "the game ended while waiting for " << what << "\n"
                              << ReadFile(DebugLog());
                return false;
            }
            if (script_ >= 0)
            {
                WhileWaiting();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "no " << what << " within " << bound.count() << " s\n"
                      << ReadFile(DebugLog());
        return false;
    }

    // The game modes entered so far, in order, as the debug log records them.
    std::vector<int> ModesEntered() const
    {
        std::vector<int> modes;
        std::istringstream log(ReadFile(DebugLog()));
        for (std::string line; std::getline(log, line);)
        {
            if (line.starts_with("Game mode "))
            {
                modes.push_back(std::stoi(line.substr(10)));
            }
        }
        return modes;
    }
    // Waits for the game to enter the mode after the modes the last such wait saw.
    bool WaitForMode(int mode, const std::string& what)
    {
        const size_t before = modesSeen_;
        const bool reached = WaitFor(what,
                                     [&]
                                     {
                                         const std::vector<int> modes = ModesEntered();
                                         return modes.size() > before &&
                                                std::find(modes.begin() + static_cast<long>(before),
                                                          modes.end(), mode) != modes.end();
                                     });
        modesSeen_ = ModesEntered().size();
        return reached;
    }

    TempDir home_;
    pid_t pid_ = -1;
    int script_ = -1;
    int tutorialStepsClosed_ = 0;
    size_t modesSeen_ = 0;
};
} // namespace testsupport
