/*
 * Tracks connections by pointer and shuts down the sockets of those that run out of time or must
 * make room. Open adds an entry, Begin, Progress, Hold and Idle move it through a request, and
 * Close removes it. Cutting only shuts the socket down and marks the entry, which stays in the
 * table until Close, so open connections are the entries less cutCount_. One mutex guards the
 * entries, the counts per address and the stop flag; methods ending in Locked expect the caller to
 * hold it.
 */
#include "ConnectionTable.h"

#include <sys/socket.h>

namespace vserver
{
ConnectionTable::ConnectionTable(std::chrono::milliseconds stall, std::size_t stallBytes)
    : stall_(stall), stallBytes_(stallBytes)
{
}

ConnectionTable::~ConnectionTable()
{
    Stop();
}

void ConnectionTable::Start(std::chrono::milliseconds tick, std::size_t room)
{
    // A thread from an earlier Start has to be joined first, as assigning over a joinable
    // std::thread ends the program.
    Stop();
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    thread_ = std::thread(
        [this, tick, room]
        {
            std::unique_lock lock(mutex_);
            while (!stopping_)
            {
                // No predicate is needed: an early wake only sweeps sooner, and the loop tests
                // stopping_ again afterwards.
                wake_.wait_for(lock, tick);
                // Sweep takes the mutex itself and it is not recursive, so it is released here and
                // taken again for MakeRoomLocked.
                lock.unlock();
                Sweep(Clock::now());
                lock.lock();
                MakeRoomLocked(room, nullptr, Clock::now());
            }
        });
}

void ConnectionTable::Stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined without the lock, since the thread needs it to see stopping_. The test lets Stop run
    // twice, or before any Start.
    if (thread_.joinable())
    {
        thread_.join();
    }
}

void ConnectionTable::Open(const void* connection, int socket, std::chrono::milliseconds within,
                           std::size_t room, const std::string& address)
{
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(mutex_);
    auto& from = *byAddress_.try_emplace(address, 0).first;
    // The newcomer counts towards its address before room is made: an address with three open
    // connections stands at four when the one to give way is chosen.
    ++from.second;
    entries_[connection] = Entry{.socket = socket,
                                 .deadline = now + within,
                                 .idleSince = now,
                                 .progressAt = now,
                                 .from = &from};
    MakeRoomLocked(room, connection, now);
}

bool ConnectionTable::MakeRoom(std::size_t room, Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    return MakeRoomLocked(room, nullptr, now);
}

bool ConnectionTable::MayGiveWay(const Entry& entry, Clock::time_point now,
                                 Clock::time_point& since) const
{
    if (entry.cut)
    {
        return false;
    }
    if (!entry.underWay)
    {
        since = entry.idleSince;
        return true;
    }
    // Under way and timed: its body is still awaited (an untimed one is being answered).
    since = entry.progressAt;
    // Progress moves progressAt only after enough bytes, so with a stall of 2000 ms a body last
    // credited at 5000 ms may give way from 7000 ms on.
    return entry.timed && entry.progressAt + stall_ <= now;
}

bool ConnectionTable::MakeRoomLocked(std::size_t room, const void* keep, Clock::time_point now)
{
    // Each pass cuts one connection, which raises cutCount_, so the loop ends. The counts are read
    // afresh each time: with A holding 3, B holding 2 and room for 3, A loses one, then both stand
    // at 2 and the longest wait decides.
    while (entries_.size() - cutCount_ > room)
    {
        Entry* chosen = nullptr;
        std::size_t chosenCount = 0;
        Clock::time_point chosenSince;
        for (auto& [connection, entry] : entries_)
        {
            Clock::time_point since;
            if (connection == keep || !MayGiveWay(entry, now, since))
            {
                continue;
            }
            const std::size_t count = entry.from ? entry.from->second : 0;
            if (!chosen || count > chosenCount || (count == chosenCount && since < chosenSince))
            {
                chosen = &entry;
                chosenCount = count;
                chosenSince = since;
            }
        }
        if (!chosen)
        {
            return false;
        }
        CutLocked(*chosen);
    }
    return true;
}

ConnectionTable::Entry* ConnectionTable::TimeLocked(const void* connection,
                                                    std::chrono::milliseconds within,
                                                    Clock::time_point now)
{
    const auto found = entries_.find(connection);
    if (found == entries_.end())
        return nullptr;
    found->second.deadline = now + within;
    found->second.timed = true;
    return &found->second;
}

bool ConnectionTable::Begin(const void* connection, Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(connection);
    if (found == entries_.end())
    {
        // A connection that isn't in the table is let through; only one known to be cut is turned
        // away.
        return true;
    }
    Entry& entry = found->second;
    if (entry.cut)
    {
        return false;
    }
    // The deadline is left alone, so the one set by Open, Idle or Set keeps running through the
    // body.
    entry.underWay = true;
    entry.progressAt = now;
    entry.sinceProgress = 0;
    return true;
}

void ConnectionTable::Progress(const void* connection, std::size_t bytes, Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(connection);
    if (found == entries_.end())
    {
        return;
    }
    Entry& entry = found->second;
    entry.sinceProgress += bytes;
    // With 1024 stall bytes, two pieces of 600 reach 1200 and restart the stall time; the first
    // alone does not. The surplus 176 is dropped, not carried over.
    if (entry.sinceProgress >= stallBytes_)
    {
        entry.progressAt = now;
        entry.sinceProgress = 0;
    }
}

void ConnectionTable::Idle(const void* connection, std::chrono::milliseconds within)
{
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(mutex_);
    if (Entry* entry = TimeLocked(connection, within, now))
    {
        entry->underWay = false;
        entry->idleSince = now;
    }
}

void ConnectionTable::Set(const void* connection, std::chrono::milliseconds within)
{
    std::lock_guard lock(mutex_);
    TimeLocked(connection, within, Clock::now());
}

bool ConnectionTable::Hold(const void* connection)
{
    // Clearing timed takes the connection out of both Sweep and the stall test until Idle or Set
    // times it again.
    return MarkUnlessCut(connection, &Entry::timed, false);
}

bool ConnectionTable::MarkUnlessCut(const void* connection, bool Entry::*mark, bool value)
{
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(connection);
    if (found == entries_.end())
    {
        return true;
    }
    if (found->second.cut)
    {
        return false;
    }
    found->second.*mark = value;
    return true;
}

void ConnectionTable::Cut(const void* connection)
{
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(connection);
    if (found != entries_.end())
    {
        CutLocked(found->second);
    }
}

void ConnectionTable::Refused(const void* connection)
{
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(connection);
    if (found != entries_.end())
    {
        found->second.refused = true;
    }
}

ConnectionTable::Closing ConnectionTable::Close(const void* connection)
{
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(connection);
    if (found == entries_.end())
    {
        return {};
    }
    const Closing closing{found->second.socket, found->second.cut, found->second.refused};
    // A cut entry gave up its place in the address count when it was cut, so only cutCount_ falls
    // here.
    if (found->second.cut)
    {
        --cutCount_;
    }
    else
    {
        LeaveAddressLocked(found->second);
    }
    entries_.erase(found);
    return closing;
}

std::size_t ConnectionTable::Sweep(Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    std::size_t cut = 0;
    for (auto& [connection, entry] : entries_)
    {
        // A deadline equal to now has passed. Cutting erases nothing from entries_, so the loop's
        // iterators stay valid.
        if (entry.timed && !entry.cut && entry.deadline <= now)
        {
            CutLocked(entry);
            ++cut;
        }
    }
    return cut;
}

std::size_t ConnectionTable::OpenCount()
{
    std::lock_guard lock(mutex_);
    return entries_.size() - cutCount_;
}

void ConnectionTable::CutLocked(Entry& entry)
{
    // Without this test a second cut would count the connection twice in cutCount_ and make
    // OpenCount too low.
    if (entry.cut)
    {
        return;
    }
    ::shutdown(entry.socket, SHUT_RDWR);
    entry.cut = true;
    ++cutCount_;
    LeaveAddressLocked(entry);
}

void ConnectionTable::LeaveAddressLocked(Entry& entry)
{
    // Clearing the pointer first means an entry can leave its address only once.
    auto* const from = std::exchange(entry.from, nullptr);
    if (from && --from->second == 0)
    {
        // The key is copied because the original lives in the node that erase destroys.
        const std::string address = from->first;
        byAddress_.erase(address);
    }
}
} // namespace vserver
