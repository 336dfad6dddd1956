/*
 * Shuts down sockets whose deadline has passed, from a thread that sweeps a table keyed by
 * connection. Open adds an entry, Set and Clear turn its timing on and off, and Close removes it.
 * One mutex guards the table and the stopping flag.
 */
#include "RequestDeadlines.h"

#include <sys/socket.h>

namespace vserver
{
RequestDeadlines::~RequestDeadlines()
{
    Stop();
}

void RequestDeadlines::Start(std::chrono::milliseconds tick)
{
    Stop();
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    thread_ = std::thread(
        [this, tick]
        {
            std::unique_lock lock(mutex_);
            while (!stopping_)
            {
                wake_.wait_for(lock, tick);
                // Sweep locks the same mutex, which is not recursive. A Stop arriving meanwhile is
                // not lost, as the flag is read again under the lock.
                lock.unlock();
                Sweep(Clock::now());
                lock.lock();
            }
        });
}

void RequestDeadlines::Stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
    {
        thread_.join();
    }
}

void RequestDeadlines::Open(const void* connection, int socket, std::chrono::milliseconds within)
{
    std::lock_guard lock(mutex_);
    // Replaces any entry left under the same address, its cut mark included; Set leaves that mark
    // alone.
    entries_[connection] = {socket, Clock::now() + within, true, false};
}

void RequestDeadlines::Set(const void* connection, std::chrono::milliseconds within)
{
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(connection);
    if (found != entries_.end())
    {
        found->second.deadline = Clock::now() + within;
        found->second.timed = true;
    }
}

void RequestDeadlines::Clear(const void* connection)
{
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(connection);
    if (found != entries_.end())
    {
        found->second.timed = false;
    }
}

void RequestDeadlines::Close(const void* connection)
{
    // Waits out a running Sweep, so after this returns no sweep can shut down a reused socket
    // number.
    std::lock_guard lock(mutex_);
    entries_.erase(connection);
}

std::size_t RequestDeadlines::Sweep(Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    std::size_t cut = 0;
    for (auto& [connection, entry] : entries_)
    {
        // The cut mark keeps later sweeps from shutting down and counting the same socket again.
        if (entry.timed && !entry.cut && entry.deadline <= now)
        {
            ::shutdown(entry.socket, SHUT_RDWR);
            entry.cut = true;
            ++cut;
        }
    }
    return cut;
}
} // namespace vserver
