/*
 * Turns text commands into SDL events, one step for each pump. Bytes read from the descriptor
 * gather in partialLine_ until a newline completes a line; ParseLine then expands the line into
 * steps, which queue in pending_. NextStep takes at most one step from that queue and uses up
 * waits by itself, and Feed builds the matching SDL event and pushes it. The last mouse position
 * is kept between steps, because button events and relative motion are worked out from it.
 * FeedEventScript owns the single instance for the process.
 */
#include "platform/EventScript.h"

#include "platform/KeyCodes.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace platform
{
namespace
{
constexpr int kMaxLineLength = 256;
constexpr int kMaxCoordinate = 65535;
constexpr int kMaxWaitFrames = 1000000;

// The words are views into the caller's text, so that text must outlive them and stay unchanged. A
// carriage return counts as a space, which lets lines with Windows endings parse as well.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size())
    {
        const size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos)
            break;
        size_t end = line.find_first_of(" \t\r", start);
        if (end == std::string_view::npos)
            end = line.size();
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// Accepts a word only if all of it is a decimal number within low and high, both included: "12"
// passes, while "12a", "+12" and an empty word fail. On failure value is left untouched.
bool ReadNumber(std::string_view word, int low, int high, int& value)
{
    int parsed = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), parsed);
    if (error != std::errc() || end != word.data() + word.size() || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

// The SDL key whose game key code is code; SDL_SCANCODE_UNKNOWN when none has it.
SDL_Scancode ScancodeForKeyCode(int code)
{
    // The scan starts at 1 because 0 is SDL_SCANCODE_UNKNOWN. If several scancodes share a key
    // code, the lowest one is returned.
    for (int scancode = 1; scancode < SDL_NUM_SCANCODES; ++scancode)
    {
        if (KeyCodeFromScancode(scancode) == code)
            return static_cast<SDL_Scancode>(scancode);
    }
    return SDL_SCANCODE_UNKNOWN;
}
} // namespace

EventScript::~EventScript()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool EventScript::Open(const std::string& path)
{
    // A second Open drops the earlier descriptor along with its half-read line, queued steps and
    // remaining wait, so nothing of the old script runs in the new one.
    if (fd_ >= 0)
        ::close(fd_);
    // Non-blocking, so a pipe with no writer yet neither holds up the start nor a frame.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    partialLine_.clear();
    pending_.clear();
    waitFrames_ = 0;
    return fd_ >= 0;
}

bool EventScript::ParseLine(std::string_view line, std::vector<ScriptedStep>& steps)
{
    const std::vector<std::string_view> words = Words(line);
    if (words.empty())
        return false;
    const std::string_view command = words[0];
    using Kind = ScriptedStep::Kind;
    const bool press = command == "press";
    const bool release = command == "release";
    // The word count is part of the test, so a mouse command with a missing or extra word falls
    // through to the final false.
    if ((command == "move" || command == "click" || command == "rightclick" || press || release) &&
        words.size() == 3)
    {
        int x = 0;
        int y = 0;
        // Both numbers are checked before anything is appended, which keeps steps unchanged when
        // the line is refused.
        if (!ReadNumber(words[1], 0, kMaxCoordinate, x) ||
            !ReadNumber(words[2], 0, kMaxCoordinate, y))
            return false;
        // The move comes first in every mouse command because Feed places button events at the
        // last moved position. "click 10 20" therefore gives three steps: a move to (10, 20), a
        // left button down and a left button up.
        steps.push_back({Kind::Move, x, y, 0});
        if (press || release)
        {
            steps.push_back({press ? Kind::ButtonDown : Kind::ButtonUp, x, y, SDL_BUTTON_LEFT});
            return true;
        }
        if (command != "move")
        {
            const int button = command == "click" ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
            steps.push_back({Kind::ButtonDown, x, y, button});
            steps.push_back({Kind::ButtonUp, x, y, button});
        }
        return true;
    }
    if (command == "key" && words.size() == 2)
    {
        int code = 0;
        // A code that no SDL key maps to is refused here, so Feed can look its scancode up again
        // without a check.
        if (!ReadNumber(words[1], 1, keycode::Count - 1, code) ||
            ScancodeForKeyCode(code) == SDL_SCANCODE_UNKNOWN)
            return false;
        steps.push_back({Kind::KeyDown, 0, 0, code});
        steps.push_back({Kind::KeyUp, 0, 0, code});
        return true;
    }
    if (command == "wait" && words.size() == 2)
    {
        int frames = 0;
        if (!ReadNumber(words[1], 1, kMaxWaitFrames, frames))
            return false;
        steps.push_back({Kind::Wait, 0, 0, frames});
        return true;
    }
    if (command == "quit" && words.size() == 1)
    {
        steps.push_back({Kind::Quit, 0, 0, 0});
        return true;
    }
    return false;
}

void EventScript::ReadArrivedLines()
{
    if (fd_ < 0)
        return;
    char buffer[4096];
    for (;;)
    {
        // A regular file gives 0 at its end on every pump, but lines appended to it later are
        // still picked up, since the descriptor keeps its position.
        const ssize_t count = ::read(fd_, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        // Nothing more for now: an empty pipe, a pipe with no writer, or the file's end.
        if (count <= 0)
            break;
        partialLine_.append(buffer, static_cast<size_t>(count));
        size_t end = 0;
        // One read may hold several lines, or only a piece of one. With "move 1 2\nwa" the first
        // command is queued and "wa" stays until the rest arrives, so a last line without a
        // newline is not run.
        while ((end = partialLine_.find('\n')) != std::string::npos)
        {
            // The line is copied out before the erase, because the word views below point into it
            // and would be left dangling in partialLine_.
            const std::string line = partialLine_.substr(0, end);
            partialLine_.erase(0, end + 1);
            // Blank lines and remarks are filtered out before ParseLine, which returns false for
            // them and would cause an error message.
            const std::vector<std::string_view> words = Words(line);
            if (words.empty() || words[0].starts_with('#'))
                continue;
            std::vector<ScriptedStep> steps;
            if (!ParseLine(line, steps))
            {
                std::fprintf(stderr, "event script: not a command: %s\n", line.c_str());
                continue;
            }
            pending_.insert(pending_.end(), steps.begin(), steps.end());
        }
        // A line with no end in sight is no command; it is dropped rather than kept growing.
        if (partialLine_.size() > static_cast<size_t>(kMaxLineLength))
        {
            std::fprintf(stderr, "event script: line too long\n");
            partialLine_.clear();
        }
    }
}

bool EventScript::NextStep(ScriptedStep& step)
{
    // Reading comes before the wait check, so a pipe is emptied, and its writer not held up, while
    // the script is waiting.
    ReadArrivedLines();
    if (waitFrames_ > 0)
    {
        --waitFrames_;
        return false;
    }
    if (pending_.empty())
        return false;
    step = pending_.front();
    pending_.pop_front();
    // With "wait 3" this pump returns false and leaves 2, the next two pumps count that down to 0,
    // and the fourth pump takes the following step.
    if (step.kind == ScriptedStep::Kind::Wait)
    {
        // This pump is the first of the frames waited.
        waitFrames_ = step.value - 1;
        return false;
    }
    return true;
}

void EventScript::Feed()
{
    ScriptedStep step;
    if (!NextStep(step))
        return;
    SDL_Event event{};
    using Kind = ScriptedStep::Kind;
    switch (step.kind)
    {
    case Kind::Move:
        event.type = SDL_MOUSEMOTION;
        event.motion.x = step.x;
        event.motion.y = step.y;
        // Relative motion is the distance from the previous scripted position, which starts at (0,
        // 0): going from x 100 to x 130 gives 30. The stored position must be updated only after
        // this.
        event.motion.xrel = step.x - mouseX_;
        event.motion.yrel = step.y - mouseY_;
        mouseX_ = step.x;
        mouseY_ = step.y;
        break;
    case Kind::ButtonDown:
    case Kind::ButtonUp:
        event.type = step.kind == Kind::ButtonDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = static_cast<uint8_t>(step.value);
        event.button.state = step.kind == Kind::ButtonDown ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        // The position comes from the last move rather than from the step, so the button event
        // agrees with the motion event before it.
        event.button.x = mouseX_;
        event.button.y = mouseY_;
        break;
    case Kind::KeyDown:
    case Kind::KeyUp:
        event.type = step.kind == Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = step.kind == Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
        // The step carries the game's key code, while SDL expects its own scancode, so the mapping
        // is reversed here.
        event.key.keysym.scancode = ScancodeForKeyCode(step.value);
        break;
    case Kind::Quit:
        event.type = SDL_QUIT;
        break;
    case Kind::Wait:
        // NextStep never hands out a wait, so this case only completes the switch.
        return;
    }
    // SDL stamps the event with the current time, which the double-click test reads.
    if (SDL_PushEvent(&event) < 0)
        std::fprintf(stderr, "event script: event not queued: %s\n", SDL_GetError());
}

void FeedEventScript()
{
    static EventScript script;
    static bool opened = false;
    if (!opened)
    {
        // Set before the attempt, so an unset variable or a failed open is not tried again, nor
        // reported again, on later pumps.
        opened = true;
        const char* path = std::getenv(EventScript::kEnvironmentVariable);
        if (path == nullptr || *path == '\0')
            return;
        if (!script.Open(path))
            std::fprintf(stderr, "event script: cannot open %s\n", path);
    }
    if (script.IsOpen())
        script.Feed();
}
} // namespace platform
