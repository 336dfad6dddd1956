#pragma once
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

class SIM_Internet;
class SIM_Server;

// The daily update check at start-up. Once per UTC day, with a user name stored, it asks
// the server for a newer version; an offered file is downloaded into <user>/patches with
// its detached Ed25519 signature ("<path>.sig") and kept only when the signature holds under
// the release key built into the game. A verified file is never run: a game installed from
// a package or a checkout is not replaced by an installer. The game says where the file is
// and goes on starting.
class SIM_AutoUpdater
{
public:
    enum class Outcome
    {
        NotAsked,     // no user name, or already asked today
        NoUpdate,     // the server has nothing newer (or could not be reached)
        Refused,      // the offered path or name is not one we take
        AlreadyThere, // a file of that name is in the patch folder already
        Failed,       // download or signature failed; the file was deleted
        Ready,        // downloaded and verified
    };
    static constexpr std::uint64_t kMaxPatchBytes = 512ull * 1024 * 1024;

    // What start-up calls: the game's own server, transport and release key.
    static void CheckForUpdate();
    // The whole check against the given server at the given moment, verified with the given
    // 32-byte public key. Tests pass a test key here; the game passes only its own.
    // The progress callback, when given, follows the file's download.
    using Progress = std::function<void(const std::string& localPath, float fraction)>;
    static Outcome Check(SIM_Server& server, SIM_Internet& internet, std::time_t now,
                         std::string_view publicKey, const Progress& progress = {});

    // The progress screen of the download, one whole frame per call: the logo with a bar of
    // 400 x 10 pixels under it.
    static void OnDownloadProgress(const std::string& localPath, float fraction);
    static void DrawDownloadProgress(float fraction);
    // The filled width of the bar in pixels; a download longer than announced stays full.
    static int ProgressFillWidth(float fraction);

    static bool CheckedToday(const std::string& userFolder, std::time_t now);
    static void WriteCheckDate(const std::string& userFolder, std::time_t now);
    // The local name for a server path "veltrane/patches/<name>", or empty when the path
    // lies elsewhere or the name is not 1 to 64 of A-Z a-z 0-9 . _ - without a leading dot.
    static std::string PatchFileName(std::string_view serverPath);
    // The verified file of this run, empty when there is none.
    static const std::string& ReadyPatchPath();
};
