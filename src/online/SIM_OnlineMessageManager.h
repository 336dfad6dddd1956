#pragma once
#include "online/OnlineUserFolder.h"
#include "online/SIM_OnlineMessage.h"

#include <string>
#include <vector>

class SIM_Server;

// The player's messages: fetched from the server, kept in <user>/web/oldmessages.txt, and
// deleted or blocked on the server. The cache is saved after every fetch that brings messages
// and every delete, so leaving the game any way loses nothing, and deleted messages never come
// back; a run that changed nothing leaves the cache as it found it. The highest id
// seen is kept beside it in <user>/web/lastmessageid, so it outlives the messages deleted or
// blocked: the next start asks for nothing it has already seen.
class SIM_OnlineMessageManager
{
public:
    // Loads the cache. The user folder is read from the game unless one is given.
    explicit SIM_OnlineMessageManager(SIM_Server& server, std::string userFolder = {});

    // Asks the server for what is newer than the highest id seen; how many came.
    int FetchNewMessages();
    // What a delete or a block came to: whether the message was found, whose it was, and
    // whether the server heard of it (when it did not, it may send the messages again).
    struct Removal
    {
        bool found = false;
        bool serverReached = false;
        std::string sender;
        explicit operator bool() const { return found; }
    };
    // Both find the message by id; not found when none has it.
    Removal DeleteMessage(int messageId);
    Removal BlockSender(int messageId);
    // Writes every message to the cache (an empty cache when none is left); false when it
    // could not be written, or the user folder is not known.
    bool SaveMessages() const;
    // Lets go of every message held here; the cache and the highest id seen stay.
    void DeleteAllMessages();
    // What the game's end does with the messages: SaveMessages when they changed in this run
    // (a fetch brought some, or one was deleted), then DeleteAllMessages.
    void Shutdown();

    // The earlier messages followed by those of the last fetch.
    std::vector<SIM_OnlineMessage> AllMessages() const;
    const std::vector<SIM_OnlineMessage>& NewMessages() const { return newMessages_; }
    int HighestId() const { return highestId_; }
    // Empty while the user folder is not known.
    std::string CachePath() const;
    std::string HighestIdPath() const;

private:
    void Remove(int messageId);

    SIM_Server& server_;
    OnlineUserFolder folder_;
    int highestId_ = 0;
    std::vector<SIM_OnlineMessage> newMessages_;
    std::vector<SIM_OnlineMessage> earlierMessages_;
    bool changedThisRun_ = false;
};

SIM_OnlineMessageManager& GetOnlineMessageManager();
