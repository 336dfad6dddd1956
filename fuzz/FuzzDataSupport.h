#pragma once
// For the targets that read the game's data files: a scratch folder of their own, a debug
// log that goes there, and fatal errors that end one input instead of the process (the
// game ends on data it must have and cannot read; for the fuzzer that is an answer).
#include "app/APP_DataSources.h"
#include "app/UserFolderService.h"
#include "app/UserFolderTable.h"
#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

struct FuzzFatalError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

inline const std::string& FuzzScratchFolder()
{
    struct Scratch
    {
        std::string path = "/tmp/veltrane-fuzz-data-" + std::to_string(getpid());
        Scratch() { std::filesystem::create_directories(path); }
        ~Scratch()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Scratch scratch;
    return scratch.path;
}

inline void WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Call once from LLVMFuzzerInitialize.
inline void PrepareFuzzDataReaders()
{
    // The loaders read the player's folders and content packs as in the game.
    InstallAppDataSources();
    GetDebugLog().SetUserFolder(FuzzScratchFolder());
    // Loaders save what they must (the high scores a hull's unlock state reads) into the
    // scratch folder, never into the real user folder.
    UserFolderTable::CreateUnder(FuzzScratchFolder());
    UserFolders().UseUserRoot(FuzzScratchFolder());
    struct ThrowOnFatal final : FatalErrorHandler
    {
        void OnFatalError(const std::string& message) override { throw FuzzFatalError(message); }
    };
    static ThrowOnFatal throwOnFatal;
    FatalErrorHook().Install(&throwOnFatal);
}
