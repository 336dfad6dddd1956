#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

namespace vserver
{
// The open connections and their sockets: the whole time of a request on each, and which of
// them may give way to a new one.
//
// The HTTP library cuts a connection only when it has been idle for its timeout, so a client
// that sends a byte now and then would hold its connection for ever; here a request has a
// deadline, and a connection past it has its socket shut down, which the library sees as the
// client leaving. The library's table is also larger than the one kept here: when this one is
// full, the connection that has waited longest with no request under way gives way to the new
// one. A request is under way once its head is whole: a client that sends a request line and
// then a header now and then is still only waiting, and must not keep players out. Nor may a
// body that has stopped coming: one that has brought less than a trickle for the stall time
// gives way as a waiting connection does. Those of the address holding the most connections
// give way first, and of them the one waiting longest: a flood from a few addresses then makes
// room from its own connections, never from a player's head or body as it comes.
//
// The library reports every connection before it closes its socket, so a socket shut down here
// is always still that connection's.
class ConnectionTable
{
public:
    using Clock = std::chrono::steady_clock;

    // A body that has brought fewer than `stallBytes` for `stall` is stalled.
    explicit ConnectionTable(std::chrono::milliseconds stall = std::chrono::milliseconds(2000),
                             std::size_t stallBytes = 1024);
    ~ConnectionTable();
    ConnectionTable(const ConnectionTable&) = delete;
    ConnectionTable& operator=(const ConnectionTable&) = delete;

    // Starts looking at the deadlines every tick, and making room down to `room` connections
    // (bodies that stall meanwhile give way without waiting for a newcomer).
    void Start(std::chrono::milliseconds tick, std::size_t room = SIZE_MAX);
    void Stop();

    // A new connection from the address and its socket, with no request under way and its
    // first deadline from now; then room is made as MakeRoom does, never by shutting down the
    // new one (while none may give way, the table holds more).
    void Open(const void* connection, int socket, std::chrono::milliseconds within,
              std::size_t room = SIZE_MAX, const std::string& address = {});
    // While more than `room` connections are open, one with no request under way, or whose
    // body has stalled, is shut down: of the address holding the most open connections, the
    // one that has waited longest. False when every one has a request going on. The time is
    // now, or one a test gives.
    bool MakeRoom(std::size_t room, Clock::time_point now = Clock::now());
    // The request's head is whole: the request is under way and gives way no more while its
    // body keeps coming. False when the connection has been shut down already: the request is
    // not to be taken up.
    bool Begin(const void* connection, Clock::time_point now = Clock::now());
    // Bytes of the request's body have come: pieces of any size count together.
    void Progress(const void* connection, std::size_t bytes, Clock::time_point now = Clock::now());
    // The request is done: the connection waits for the next one.
    void Idle(const void* connection, std::chrono::milliseconds within);
    // A new deadline from now.
    void Set(const void* connection, std::chrono::milliseconds within);
    // The request is whole: no deadline of its own while the server works on it and sends the
    // answer (the library cuts an answer that stops moving). False when the connection has been
    // shut down: the request is not to be handled, as its answer could never be sent.
    bool Hold(const void* connection);
    // Shuts the connection's socket down now.
    void Cut(const void* connection);
    // The connection was refused before its request was read whole: when it closes, what the
    // client still sends is read away for a while, so that the refusal reaches it.
    void Refused(const void* connection);

    struct Closing
    {
        int socket = -1;
        bool cut = false;     // shut down here: nothing more goes to the client
        bool refused = false; // see Refused
    };
    // The connection is about to close its socket.
    Closing Close(const void* connection);

    // Shuts down the sockets past their deadline at the given time; how many.
    std::size_t Sweep(Clock::time_point now);
    // Open connections, not counting those shut down here and not yet closed.
    std::size_t OpenCount();

private:
    struct Entry
    {
        int socket = -1;
        Clock::time_point deadline;
        Clock::time_point idleSince;
        // When the body last brought its stall bytes (or the head was whole), and what it
        // has brought since.
        Clock::time_point progressAt;
        std::size_t sinceProgress = 0;
        // Its address and how many open connections it has, while it is not shut down (kept
        // by the map's node, which stays where it is while the map grows).
        std::pair<const std::string, std::size_t>* from = nullptr;
        bool timed = true;
        bool underWay = false;
        bool cut = false;
        bool refused = false;
    };
    void CutLocked(Entry& entry);
    void LeaveAddressLocked(Entry& entry);
    // The connection's deadline from now; null when it is not in the table.
    Entry* TimeLocked(const void* connection, std::chrono::milliseconds within,
                      Clock::time_point now);
    bool MakeRoomLocked(std::size_t room, const void* keep, Clock::time_point now);
    // Whether the connection may give way now, and since when it has waited.
    bool MayGiveWay(const Entry& entry, Clock::time_point now, Clock::time_point& since) const;
    // Sets one of the connection's marks; false, leaving it, when the connection was shut down.
    bool MarkUnlessCut(const void* connection, bool Entry::*mark, bool value);

    std::chrono::milliseconds stall_;
    std::size_t stallBytes_;
    std::mutex mutex_;
    std::unordered_map<const void*, Entry> entries_;
    // Open connections not shut down, by address.
    std::unordered_map<std::string, std::size_t> byAddress_;
    std::size_t cutCount_ = 0;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};
} // namespace vserver
