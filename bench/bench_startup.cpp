// Start-up time of the real game, headless: from process start until the main loop runs
// (the title frame drawn, every service and the game data loaded). Run from the install
// folder (the repository root).
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace
{
// A file that cannot be opened gives an empty string, so polling for a log that does not exist yet
// simply finds no match.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_StartupToMainLoop(benchmark::State& state)
{
    std::filesystem::current_path(VELTRANE_SOURCE_DIR);
    const auto home = std::filesystem::temp_directory_path() / "veltrane-bench-startup";
    for (auto _ : state)
    {
        // The log lives under this folder, and a line left from the previous launch would end the
        // wait below at once.
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        const std::string log = testsupport::HeadlessGameDebugLog(home.string());

        // Started after the folder is prepared, so only the launch and the wait are timed.
        auto start = std::chrono::steady_clock::now();
        pid_t pid = testsupport::StartHeadlessGame(VELTRANE_BINARY, home.string());
        if (pid < 0)
        {
            state.SkipWithError("cannot start the game");
            return;
        }
        // The whole log is read again on each pass, so the measured time can overshoot by about
        // the 2 ms sleep plus one read.
        while (ReadFile(log).find("Entering main loop") == std::string::npos)
        {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60))
            {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                state.SkipWithError("the game did not reach its main loop");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        auto ready = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(ready - start).count());
        kill(pid, SIGTERM);
        // Waits for the game to exit, so it is reaped and no longer using the folder when the next
        // iteration deletes it.
        waitpid(pid, nullptr, 0);
    }
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_StartupToMainLoop)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace
