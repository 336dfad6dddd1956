// The server's answers: the one-word answer reader, challenge list lines and message lines.
// A line that parses must be written back to a line that reads the same.
#include "FuzzSupport.h"

#include "engine/SIM_Internet.h"
#include "online/SIM_ChallengeRecord.h"
#include "online/SIM_OnlineMessage.h"
#include "online/SIM_Server.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace
{
bool SameRecord(const SIM_ChallengeRecord& a, const SIM_ChallengeRecord& b)
{
    return a.id == b.id && a.sender == b.sender && a.recipient == b.recipient &&
           a.taunt == b.taunt && a.map == b.map && a.race == b.race && a.parentId == b.parentId &&
           a.flag == b.flag && a.victories == b.victories && a.acceptances == b.acceptances;
}

// The statics are built on the first call and serve all later inputs. The web folder is made
// before the server is constructed, and the internet object, declared first, outlives the server
// that was given it.
SIM_Server& Server()
{
    static const std::string folder = FuzzScratchPath() + ".user";
    static SIM_Internet internet;
    static SIM_Server server = [&]
    {
        std::filesystem::create_directories(folder + "/web");
        return SIM_Server(internet, folder);
    }();
    return server;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    SIM_Server& server = Server();
    const std::string answerFile = server.MakeTempResponsePath();
    {
        // The block closes the stream, so the bytes have left its buffer before ReadResponse opens
        // the file.
        std::ofstream out(answerFile, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const std::string response = server.ReadResponse(answerFile).response;
    // The answer is taken from the file, so it can't be longer than the input, and reading must
    // also have removed the file.
    if (response.size() > size || std::filesystem::exists(answerFile))
    {
        std::abort();
    }
    // The cast matters where char is signed: a byte such as 0xE9 would otherwise be negative and
    // pass for a control character.
    for (char c : server.GetServerMessage())
    {
        if (static_cast<unsigned char>(c) < 0x20)
        {
            std::abort();
        }
    }

    std::size_t start = 0;
    // With <= the empty piece after a final newline is parsed too: "a\n" gives "a", then "" at
    // start 2, and start 3 ends the loop. Empty input gives one empty line.
    while (start <= text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        if (auto record = SIM_ChallengeRecord::Parse(line))
        {
            // The parsed fields are compared, not the text, since a line may be written back
            // differently and still mean the same.
            auto again = SIM_ChallengeRecord::Parse(record->FormatLine());
            if (!again || !SameRecord(*record, *again))
            {
                std::abort();
            }
        }
        if (auto message = SIM_OnlineMessage::Parse(line))
        {
            auto again = SIM_OnlineMessage::Parse(message->FormatLine());
            if (!again || again->id != message->id || again->message != message->message ||
                again->sender != message->sender || again->date != message->date)
            {
                std::abort();
            }
        }
        start = end + 1;
    }
    return 0;
}
