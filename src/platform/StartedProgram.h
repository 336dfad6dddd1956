#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform
{
// A program started with an argument vector (never through a shell) that the caller asks
// about without waiting: whether it has ended, and how.
class StartedProgram
{
public:
    // How the program stands to the game. Kept: it shares the game's terminal, standard
    // streams and session (the game started anew, say). LeftToTheDesktop: it runs in a session
    // of its own with nothing on its standard streams, so it outlives the game and holds
    // nothing of it (the desktop's opener, and the program it may become).
    enum class Tie
    {
        Kept,
        LeftToTheDesktop,
    };

    // Starts argv[0], looked for on PATH. None of the game's other open files reach it. Null,
    // with the reason in error, when it could not be started.
    static std::unique_ptr<StartedProgram> Start(const std::vector<std::string>& argv,
                                                 std::string& error, Tie tie = Tie::Kept);
    // A program still running runs on; a helper thread collects it whenever it ends, so it
    // never lingers as a zombie.
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    // True once the program has ended; never waits.
    bool HasEnded();
    // Once it has ended: its exit status (0 to 255), or -1 when a signal ended it.
    int ExitStatus() const { return exitStatus_; }

private:
    explicit StartedProgram(int processId) : processId_(processId) {}

    int processId_;
    bool ended_ = false;
    int exitStatus_ = -1;
};
} // namespace platform
