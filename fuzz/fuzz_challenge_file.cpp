// Challenge files (".vlt") as other players' games send them, read against the installed
// hulls, module types and behaviours (run from the repository root). The reader must never
// end the program: a fatal error here is a finding. What it accepts must write back to bytes
// that read the same.
#include "FuzzDataSupport.h"

#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_ChallengeBattle.h"
#include "data/GameData.h"
#include "data/SIM_ShipHull.h"
#include "online/SIM_ChallengeFile.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{
std::unique_ptr<SIM_ChallengeFile> gFile;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    PrepareFuzzDataReaders();
    GameData::Load();
    SIM_BehaviourType::LoadAll();
    if (SIM_ShipHull::AllHulls.Items().empty())
    {
        std::abort(); // not started from the repository root
    }
    std::filesystem::create_directories(FuzzScratchFolder() + "/web/challenges");
    gFile = std::make_unique<SIM_ChallengeFile>(FuzzScratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SIM_ChallengeFile::Content content;
    std::string error;
    if (SIM_ChallengeFile::Parse(bytes, content, error))
    {
        const std::string written = SIM_ChallengeFile::Serialise(content);
        SIM_ChallengeFile::Content again;
        if (!SIM_ChallengeFile::Parse(written, again, error) ||
            SIM_ChallengeFile::Serialise(again) != written)
        {
            std::abort();
        }
    }
    WriteFuzzFile(gFile->DownloadedPath("1"), data, size);
    try
    {
        // Let go at once: the designs it registered leave with it.
        (void)gFile->LoadChallenge("1");
        (void)gFile->HasAllContent("1");
    }
    catch (const FuzzFatalError&)
    {
        std::abort(); // downloaded data must never be fatal
    }
    return 0;
}
