/*
 * Keeps the player's messages in two lists, earlier and new, and keeps the server, the cache file
 * and the highest id seen in step with them. The constructor loads the cache and the stored id,
 * FetchNewMessages asks for what is newer and moves the last fetch to the earlier list, and a
 * delete or a block changes server, lists and files in one call. Such changes set changedThisRun_,
 * which decides whether Shutdown writes.
 */
#include "online/SIM_OnlineMessageManager.h"

#include "engine/GDebugLog.h"
#include "engine/OnlineId.h"
#include "online/SIM_Server.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <fstream>

namespace
{
// More than any inbox shows; a server that sends more is not trusted with the memory.
constexpr std::size_t kMaxMessages = 2000;
constexpr const char* kHighestIdFile = "web/lastmessageid";
constexpr const char* kCacheFile = "web/oldmessages.txt";

// Reads the cache and the server's answer alike. A line that does not parse is skipped and is no
// error, and opened tells a missing file from one without messages.
std::vector<SIM_OnlineMessage> ReadMessages(const std::string& path, bool& opened)
{
    std::vector<SIM_OnlineMessage> messages;
    std::ifstream in(path, std::ios::binary);
    opened = static_cast<bool>(in);
    std::string line;
    while (std::getline(in, line) && messages.size() < kMaxMessages)
    {
        if (line.size() > SIM_Server::kMaxListLine)
        {
            continue;
        }
        if (auto message = SIM_OnlineMessage::Parse(line))
        {
            messages.push_back(std::move(*message));
        }
    }
    return messages;
}
} // namespace

SIM_OnlineMessageManager::SIM_OnlineMessageManager(SIM_Server& server, std::string userFolder)
    : server_(server), folder_(std::move(userFolder))
{
    bool opened = false;
    earlierMessages_ = ReadMessages(CachePath(), opened);
    for (const SIM_OnlineMessage& message : earlierMessages_)
    {
        highestId_ = std::max(highestId_, message.id);
    }
    // The larger of the two sources counts: cached ids 12 and 40 with 57 in the file give 57. At
    // most 9 digits are taken because 999999999 still fits an int, while std::stoi throws on a
    // longer number such as 9999999999.
    std::ifstream seen(HighestIdPath());
    std::string text;
    if (std::getline(seen, text) && IsOnlineId(text) && text.size() <= 9)
    {
        highestId_ = std::max(highestId_, std::stoi(text));
    }
}

std::string SIM_OnlineMessageManager::HighestIdPath() const
{
    return folder_.File(kHighestIdFile);
}

std::string SIM_OnlineMessageManager::CachePath() const
{
    return folder_.File(kCacheFile);
}

int SIM_OnlineMessageManager::FetchNewMessages()
{
    if (!server_.GetMyMessages(highestId_))
    {
        return 0;
    }
    bool opened = false;
    std::vector<SIM_OnlineMessage> fresh = ReadMessages(server_.GetMessagesPath(), opened);
    if (!opened)
    {
        return 0;
    }
    // Both early returns come before this point, so a failed fetch leaves the two lists as they
    // were.
    earlierMessages_.insert(earlierMessages_.end(), newMessages_.begin(), newMessages_.end());
    newMessages_.clear();
    for (SIM_OnlineMessage& message : fresh)
    {
        // A message already held (a server that ignores the id asked for) comes once.
        const auto all = AllMessages();
        if (message.id <= highestId_ &&
            std::any_of(all.begin(), all.end(),
                        [&](const SIM_OnlineMessage& m) { return m.id == message.id; }))
        {
            continue;
        }
        // Raised inside the loop, so an id that comes twice in one answer, say 41 and 41 after 40,
        // is caught by the test above the second time.
        highestId_ = std::max(highestId_, message.id);
        newMessages_.push_back(std::move(message));
    }
    // Nothing new leaves the list as it was, and so the cache.
    if (!newMessages_.empty())
    {
        changedThisRun_ = true;
        SaveMessages();
    }
    return static_cast<int>(newMessages_.size());
}

void SIM_OnlineMessageManager::Remove(int messageId)
{
    auto same = [messageId](const SIM_OnlineMessage& m) { return m.id == messageId; };
    std::erase_if(newMessages_, same);
    std::erase_if(earlierMessages_, same);
}

SIM_OnlineMessageManager::Removal SIM_OnlineMessageManager::DeleteMessage(int messageId)
{
    const auto all = AllMessages();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const SIM_OnlineMessage& m) { return m.id == messageId; });
    if (found == all.end())
    {
        return {};
    }
    Removal removal{true, false, found->sender};
    changedThisRun_ = true;
    Remove(messageId);
    // The message leaves the lists and the cache even when the server is out of reach;
    // serverReached then tells the caller that it may be sent again.
    removal.serverReached = server_.DeleteMessage(messageId);
    SaveMessages();
    return removal;
}

SIM_OnlineMessageManager::Removal SIM_OnlineMessageManager::BlockSender(int messageId)
{
    const auto all = AllMessages();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const SIM_OnlineMessage& m) { return m.id == messageId; });
    if (found == all.end())
    {
        return {};
    }
    Removal removal{true, false, found->sender};
    const std::string& sender = removal.sender;
    removal.serverReached = server_.BlockSender(sender);
    auto fromSender = [&](const SIM_OnlineMessage& m) { return m.sender == sender; };
    // Gone from the server as well: an empty cache forgets the highest id, and the next
    // fetch would bring them back.
    for (const SIM_OnlineMessage& message : all)
    {
        if (fromSender(message))
        {
            // DeleteMessage stands first in the expression so that it runs for each message even
            // after an earlier call failed; one failure is enough to leave serverReached false.
            removal.serverReached = server_.DeleteMessage(message.id) && removal.serverReached;
        }
    }
    std::erase_if(newMessages_, fromSender);
    std::erase_if(earlierMessages_, fromSender);
    changedThisRun_ = true;
    SaveMessages();
    return removal;
}

bool SIM_OnlineMessageManager::SaveMessages() const
{
    std::string text;
    for (const SIM_OnlineMessage& message : AllMessages())
    {
        text += message.FormatLine();
    }
    const std::string cache = folder_.FileToWrite(kCacheFile);
    if (cache.empty())
    {
        return false;
    }
    if (!platform::WriteFileAtomically(cache, text))
    {
        GetDebugLog().WriteLine("Messages: could not write " + cache);
        return false;
    }
    // The id is written last. Stored ahead of a cache that then failed to write, it would make the
    // next start ask only for newer messages and miss the unsaved ones.
    const std::string highest = folder_.FileToWrite(kHighestIdFile);
    if (!platform::WriteFileAtomically(highest, std::to_string(highestId_) + "\n"))
    {
        GetDebugLog().WriteLine("Messages: could not write " + highest);
        return false;
    }
    return true;
}

void SIM_OnlineMessageManager::DeleteAllMessages()
{
    newMessages_.clear();
    earlierMessages_.clear();
    // Nothing is held to write any more: a later save must not empty the cache.
    changedThisRun_ = false;
}

void SIM_OnlineMessageManager::Shutdown()
{
    // A run without a fetch that brought messages, or a delete, writes nothing: the cache
    // keeps its bytes and its time, and none is made where there was none.
    if (changedThisRun_)
        SaveMessages();
    DeleteAllMessages();
}

std::vector<SIM_OnlineMessage> SIM_OnlineMessageManager::AllMessages() const
{
    std::vector<SIM_OnlineMessage> all = earlierMessages_;
    all.insert(all.end(), newMessages_.begin(), newMessages_.end());
    return all;
}

SIM_OnlineMessageManager& GetOnlineMessageManager()
{
    // Built on the first call, which is when the cache is read.
    static SIM_OnlineMessageManager manager(GetServer());
    return manager;
}
