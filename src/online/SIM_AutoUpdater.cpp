/*
 * Asks the server for a patch unless the stored date says today's check is done, then downloads
 * the offer and keeps it only if its signature verifies. Check runs the whole sequence and leaves
 * early with an outcome at each step that ends it. A verified file's path goes into ReadyPath,
 * where ReadyPatchPath finds it; nothing here installs it. While the patch downloads, the progress
 * callback paints the screen.
 */
#include "online/SIM_AutoUpdater.h"

#include "engine/CTexturedSprite.h"
#include "engine/D3DEngine.h"
#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/GIniSection.h"
#include "engine/SIM_Internet.h"
#include "engine/ScreenSize.h"
#include "online/SIM_Server.h"
#include "platform/Ed25519Signature.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

constexpr std::string_view kPatchFolder = "veltrane/patches/";

// The public half of the release signing key. Its private half is kept off the repository
// by whoever builds releases.
constexpr std::array<unsigned char, 32> kReleasePublicKey = {
    0xff, 0xa9, 0x5f, 0xaf, 0x5a, 0xda, 0x16, 0x3f, 0xa8, 0x8e, 0x9b, 0x28, 0x1f, 0x39, 0x8d, 0x4b,
    0xd0, 0xe8, 0x6a, 0x64, 0x64, 0xad, 0x8c, 0x75, 0xe2, 0x4d, 0x41, 0x95, 0x43, 0x0a, 0x38, 0x55};

// Stays empty until a check in this run of the program ends in Ready.
std::string& ReadyPath()
{
    static std::string path;
    return path;
}

// The day is counted in UTC, so a new check becomes due at midnight UTC and not at the player's
// local midnight.
std::tm UtcDate(std::time_t now)
{
    std::tm utc{};
    gmtime_r(&now, &utc);
    return utc;
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

bool SIM_AutoUpdater::CheckedToday(const std::string& userFolder, std::time_t now)
{
    GIniSection config;
    // A missing or unreadable file counts as not checked, which is the case on a first start.
    if (!config.Load(userFolder + "/web/up", "config"))
    {
        return false;
    }
    const std::tm today = UtcDate(now);
    // Compares as text, so the values have to be written as WriteCheckDate does, without leading
    // zeros: "7" and not "07".
    const auto matches = [&](const char* key, int value)
    { return config.HasKey(key) && config.GetString(key) == std::to_string(value); };
    // tm_mon counts from 0 and tm_year from 1900, so 2 and 124 stand for month 3 and year 2024.
    // The writer adds the same offsets, and the two must stay in step.
    return matches("day", today.tm_mday) && matches("month", today.tm_mon + 1) &&
           matches("year", today.tm_year + 1900);
}

void SIM_AutoUpdater::WriteCheckDate(const std::string& userFolder, std::time_t now)
{
    const std::tm today = UtcDate(now);
    const std::string text = "[config]\nday = " + std::to_string(today.tm_mday) +
                             "\nmonth = " + std::to_string(today.tm_mon + 1) +
                             "\nyear = " + std::to_string(today.tm_year + 1900) + "\n\n";
    // A failed write is only logged; the next start then finds no date for today and asks again.
    if (!platform::WriteFileAtomically(userFolder + "/web/up", text))
    {
        GetDebugLog().WriteLine("Failed to write out last update check date");
    }
}

// Reduces the server's path to a bare file name, or to an empty string if it breaks a rule.
// "veltrane/patches/p_12.bin" gives "p_12.bin", while "veltrane/patches/a/b" is refused for its
// second slash.
std::string SIM_AutoUpdater::PatchFileName(std::string_view serverPath)
{
    if (!serverPath.starts_with(kPatchFolder))
    {
        return {};
    }
    const std::string_view name = serverPath.substr(kPatchFolder.size());
    // Refusing a leading dot rules out "." and ".." as well as hidden files.
    if (name.empty() || name.size() > 64 || name.front() == '.')
    {
        return {};
    }
    for (char c : name)
    {
        // Neither slash nor backslash is in the set, so the name cannot point outside the patches
        // folder it is appended to.
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                             (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!allowed)
        {
            return {};
        }
    }
    return std::string(name);
}

// The time, the key and the progress callback are passed in, so the sequence can be run with
// values other than those CheckForUpdate supplies.
SIM_AutoUpdater::Outcome SIM_AutoUpdater::Check(SIM_Server& server, SIM_Internet& internet,
                                                std::time_t now, std::string_view publicKey,
                                                const Progress& progress)
{
    GDebugLog& log = GetDebugLog();
    const std::string user = server.UserFolder();
    if (!server.IsUserNameStored() || CheckedToday(user, now))
    {
        return Outcome::NotAsked;
    }
    // Written first, so whatever happens next the check is not repeated today.
    WriteCheckDate(user, now);
    log.WriteLine("Checking for application update");
    bool offered = false;
    {
        // The title waits on this answer: a server that stalls or trickles costs a moment,
        // and the check waits for tomorrow.
        SIM_Internet::TimeLimit startup(SIM_Internet::kStartupRequestMilliseconds);
        // The time limit object lives only in this block, so it is gone before the much longer
        // patch download begins.
        offered = server.GetLatestPatch();
    }
    if (!offered)
    {
        return Outcome::NoUpdate;
    }
    const std::string serverPath = server.GetServerMessage();
    const std::string name = PatchFileName(serverPath);
    if (name.empty())
    {
        log.WriteLine("Update: the offered file is not one the game takes: " +
                      SIM_Server::CleanText(serverPath, 128));
        return Outcome::Refused;
    }
    const std::string folder = user + "/patches";
    std::error_code ec;
    // Errors go into ec instead of being thrown.
    fs::create_directories(folder, ec);
    // Replaces the folder's permissions, leaving access to its owner alone.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    const std::string target = folder + "/" + name;
    // A name already in the folder is not fetched again, so a new patch needs a new file name to
    // be picked up.
    if (fs::exists(target, ec))
    {
        return Outcome::AlreadyThere;
    }

    log.WriteLine("Downloading application update");
    if (progress)
        internet.SetProgressCallback(progress);
    const bool downloaded = internet.DownloadFile(serverPath, target, kMaxPatchBytes);
    // Cleared whether or not the download worked, so the signature and later requests do not draw
    // the bar.
    internet.SetProgressCallback({});
    const bool signatureDownloaded =
        downloaded && internet.DownloadFile(serverPath + ".sig", target + ".sig", 4096);
    // Short-circuits: the files are read and checked only when both have arrived.
    const bool verified =
        signatureDownloaded &&
        platform::VerifyEd25519Signature(publicKey, ReadFile(target), ReadFile(target + ".sig"));
    if (!verified)
    {
        // Removes both files after any failure. A partial or rejected patch left behind would make
        // the next check stop at AlreadyThere.
        RemoveFileIfPresent(target);
        RemoveFileIfPresent(target + ".sig");
        log.WriteLine(downloaded ? "Update: the file is not signed by the game's maker, deleted"
                                 : "Update: download failed");
        return Outcome::Failed;
    }
    // The only place that sets the path, reached only after the signature has verified.
    ReadyPath() = target;
    log.WriteLine("Update: a verified update is ready at " + target);
    return Outcome::Ready;
}

void SIM_AutoUpdater::CheckForUpdate()
{
    const std::string_view key(reinterpret_cast<const char*>(kReleasePublicKey.data()),
                               kReleasePublicKey.size());
    // The outcome is dropped here; callers learn of an update through ReadyPatchPath.
    Check(GetServer(), GetInternet(), std::time(nullptr), key, OnDownloadProgress);
}

void SIM_AutoUpdater::OnDownloadProgress(const std::string&, float fraction)
{
    DrawDownloadProgress(fraction);
}

// Maps the fraction to the 400-pixel bar: 0.25 gives 100, and the clamp turns 1.5 into 400, so the
// fill never leaves the frame.
int SIM_AutoUpdater::ProgressFillWidth(float fraction)
{
    return static_cast<int>(std::clamp(fraction, 0.0f, 1.0f) * 400.0f);
}

// Paints and flips a complete frame by itself, since the download call does not return to the
// caller until it has ended.
void SIM_AutoUpdater::DrawDownloadProgress(float fraction)
{
    D3DEngine& engine = GetD3DEngine();
    if (!engine.Device())
        return;
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    engine.BeginScene();
    engine.Device()->Clear(0xFF000000u);
    CTexturedSprite logo;
    logo.SetTexture("vlt_logo.dds");
    logo.width = 1024.0f;
    logo.height = 512.0f;
    logo.SetPosition(static_cast<float>(W / 2), static_cast<float>(H / 2));
    logo.Draw();
    // The logo is 512 high and centred, so it ends at H / 2 + 256, and the bar starts 20 below. At
    // a height of 1080 that is y 816.
    const int top = H / 2 + 256 + 20;
    const GRect bar{W / 2 - 200, top, W / 2 + 200, top + 10};
    engine.DrawFilledRect(0xFF000000u, bar);
    engine.DrawFilledRect(
        0xFF202080u, GRect{bar.left, bar.top, bar.left + ProgressFillWidth(fraction), bar.bottom});
    // The outline comes last so that the fill does not cover it.
    engine.DrawRect(0xFF808080u, bar);
    engine.EndScene();
    engine.Flip();
}

const std::string& SIM_AutoUpdater::ReadyPatchPath()
{
    return ReadyPath();
}
