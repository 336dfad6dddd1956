#include "ConnectionTable.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <thread>

namespace
{
using vserver::ConnectionTable;
using namespace std::chrono_literals;

// A connection's two ends: the table is given the server's, the test watches the client's.
struct Ends
{
    Ends() { ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds.data()); }
    ~Ends()
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    Ends(const Ends&) = delete;
    Ends& operator=(const Ends&) = delete;
    int Server() const { return fds[0]; }
    // The server's end was shut down: the client reads the end of the stream.
    bool ShutDown() const
    {
        char byte = 0;
        return ::recv(fds[1], &byte, 1, MSG_DONTWAIT) == 0;
    }
    std::array<int, 2> fds{-1, -1};
};

TEST(ConnectionTableTest, TheLongestIdleGivesWayAndNoRequestUnderWayDoes)
{
    ConnectionTable table;
    std::array<Ends, 5> ends;
    // Opened one after another: 0 is idle longest; 1 has begun a request; 2 finished one and
    // waits for the next, since after 3 and 4 were opened.
    for (std::size_t i = 0; i < ends.size(); ++i)
    {
        table.Open(&ends[i], ends[i].Server(), 10s);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(table.Begin(&ends[1]));
    EXPECT_TRUE(table.Begin(&ends[2]));
    table.Idle(&ends[2], 5s);

    EXPECT_TRUE(table.MakeRoom(3));
    const std::array<bool, 5> afterTwo = {true, false, false, true, false};
    for (std::size_t i = 0; i < ends.size(); ++i)
    {
        EXPECT_EQ(ends[i].ShutDown(), afterTwo[i]) << i;
    }
    EXPECT_EQ(table.OpenCount(), 3u);
    // With room for none, every idle one goes and the request under way stays.
    EXPECT_FALSE(table.MakeRoom(0));
    for (std::size_t i = 0; i < ends.size(); ++i)
    {
        EXPECT_EQ(ends[i].ShutDown(), i != 1) << i;
    }
    EXPECT_TRUE(table.Close(&ends[0]).cut);
    EXPECT_FALSE(table.Close(&ends[1]).cut);
}

TEST(ConnectionTableTest, ANewConnectionMakesRoomButIsNeverTheOneToGo)
{
    ConnectionTable table;
    Ends working, first, second;
    table.Open(&working, working.Server(), 10s, 1);
    table.Begin(&working);
    // Nothing else is idle: the table holds one more for now.
    table.Open(&first, first.Server(), 10s, 1);
    EXPECT_FALSE(working.ShutDown());
    EXPECT_FALSE(first.ShutDown());
    table.Open(&second, second.Server(), 10s, 1);
    EXPECT_FALSE(working.ShutDown());
    EXPECT_TRUE(first.ShutDown());
    EXPECT_FALSE(second.ShutDown());
}

TEST(ConnectionTableTest, PastItsDeadlineAConnectionIsShutDown)
{
    ConnectionTable table;
    Ends slow, working;
    table.Open(&slow, slow.Server(), 50ms);
    table.Open(&working, working.Server(), 50ms);
    EXPECT_TRUE(table.Hold(&working)); // the server works on its request: no deadline
    table.Refused(&slow);
    EXPECT_EQ(table.Sweep(ConnectionTable::Clock::now() + 1s), 1u);
    EXPECT_TRUE(slow.ShutDown());
    EXPECT_FALSE(working.ShutDown());
    const ConnectionTable::Closing closing = table.Close(&slow);
    EXPECT_TRUE(closing.cut);
    EXPECT_TRUE(closing.refused);
    EXPECT_EQ(closing.socket, slow.Server());
}
// A connection shut down while its request came (it gave way, or its time ran out) takes up
// no request: what it asked is never done, as its answer could not be sent.
TEST(ConnectionTableTest, AConnectionShutDownTakesUpNoRequest)
{
    ConnectionTable table;
    Ends gaveWay, lateHead, lateBody, player;
    table.Open(&gaveWay, gaveWay.Server(), 10s);
    table.Open(&lateHead, lateHead.Server(), 50ms);
    table.Open(&lateBody, lateBody.Server(), 50ms);
    EXPECT_TRUE(table.Begin(&lateBody));
    table.Open(&player, player.Server(), 10s, 3);
    EXPECT_TRUE(gaveWay.ShutDown());
    EXPECT_EQ(table.Sweep(ConnectionTable::Clock::now() + 1s), 2u);
    EXPECT_FALSE(table.Begin(&gaveWay));
    EXPECT_FALSE(table.Begin(&lateHead));
    EXPECT_FALSE(table.Hold(&lateBody));
    EXPECT_TRUE(table.Begin(&player));
    EXPECT_TRUE(table.Hold(&player));
    EXPECT_FALSE(player.ShutDown());
}
// A body that has stopped coming, or that comes by a trickle, gives way as a waiting
// connection does; one still coming at any honest pace, and a request being answered, do not.
TEST(ConnectionTableTest, AStalledBodyGivesWayAndOneStillComingDoesNot)
{
    ConnectionTable table(50ms, 100);
    Ends trickle, coming, answered, player;
    table.Open(&trickle, trickle.Server(), 10s);
    table.Open(&coming, coming.Server(), 10s);
    table.Open(&answered, answered.Server(), 10s);
    for (const Ends* ends : {&trickle, &coming, &answered})
    {
        EXPECT_TRUE(table.Begin(ends));
    }
    EXPECT_TRUE(table.Hold(&answered));
    // Nothing has stalled yet: the table holds one more.
    table.Open(&player, player.Server(), 10s, 3);
    EXPECT_FALSE(trickle.ShutDown());
    EXPECT_FALSE(coming.ShutDown());
    for (int i = 0; i < 6; ++i)
    {
        std::this_thread::sleep_for(20ms);
        table.Progress(&trickle, 10);
        table.Progress(&coming, 200);
    }
    EXPECT_TRUE(table.MakeRoom(3));
    EXPECT_TRUE(trickle.ShutDown());
    EXPECT_FALSE(coming.ShutDown());
    EXPECT_FALSE(answered.ShutDown());
    EXPECT_FALSE(player.ShutDown());
    // Once the body stops, it may give way too; the answer under way never.
    std::this_thread::sleep_for(80ms);
    EXPECT_TRUE(table.MakeRoom(1));
    EXPECT_TRUE(coming.ShutDown());
    EXPECT_FALSE(table.MakeRoom(0));
    EXPECT_FALSE(answered.ShutDown());
}

// A body is measured by what its pieces bring together: one sent in pieces smaller than the
// stall bytes that add up past them in the stall time is still coming, while one whose pieces
// add up to less is a trickle. The times are given, so the test does not hang on the clock.
TEST(ConnectionTableTest, SmallPiecesThatAddUpPastTheStallBytesKeepABodyComing)
{
    ConnectionTable table(2000ms, 1024);
    Ends pieces, trickle;
    const ConnectionTable::Clock::time_point start = ConnectionTable::Clock::now();
    for (Ends* ends : {&pieces, &trickle})
    {
        table.Open(ends, ends->Server(), 60s);
        EXPECT_TRUE(table.Begin(ends, start));
    }
    // Every half second 300 bytes (1,200 in two seconds) and 100 bytes (400).
    ConnectionTable::Clock::time_point at = start;
    for (int i = 0; i < 8; ++i)
    {
        at += 500ms;
        table.Progress(&pieces, 300, at);
        table.Progress(&trickle, 100, at);
    }
    EXPECT_FALSE(table.MakeRoom(0, at + 100ms));
    EXPECT_TRUE(trickle.ShutDown());
    EXPECT_FALSE(pieces.ShutDown());
    // Once its pieces stop, it has stalled too.
    EXPECT_TRUE(table.MakeRoom(0, at + 2000ms));
    EXPECT_TRUE(pieces.ShutDown());
}

// Of the connections that may give way, those of the address holding the most go first, the
// one waiting longest among them first: a flood from a few addresses makes room from its own.
TEST(ConnectionTableTest, TheAddressHoldingTheMostGivesWayFirst)
{
    ConnectionTable table;
    std::array<Ends, 5> ends;
    const std::array<const char*, 5> from = {"player", "flood", "flood", "other", "flood"};
    for (std::size_t i = 0; i < ends.size(); ++i)
    {
        table.Open(&ends[i], ends[i].Server(), 10s, SIZE_MAX, from[i]);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(table.MakeRoom(3));
    const std::array<bool, 5> afterTwo = {false, true, true, false, false};
    for (std::size_t i = 0; i < ends.size(); ++i)
    {
        EXPECT_EQ(ends[i].ShutDown(), afterTwo[i]) << i;
    }
    // Each address holds one now: the one waiting longest goes.
    EXPECT_TRUE(table.MakeRoom(2));
    EXPECT_TRUE(ends[0].ShutDown());
    EXPECT_FALSE(ends[3].ShutDown());
    EXPECT_FALSE(ends[4].ShutDown());
}

// The table makes room by itself as well: bodies that stall after the table filled give way
// without waiting for a newcomer, so that the library keeps room to take one.
TEST(ConnectionTableTest, StalledBodiesGiveWayWithoutANewcomer)
{
    ConnectionTable table(30ms, 100);
    std::array<Ends, 4> ends;
    for (Ends& held : ends)
    {
        table.Open(&held, held.Server(), 10s);
        EXPECT_TRUE(table.Begin(&held));
    }
    table.Start(10ms, 2);
    for (int wait = 0; wait < 200 && table.OpenCount() > 2; ++wait)
    {
        std::this_thread::sleep_for(10ms);
    }
    table.Stop();
    EXPECT_EQ(table.OpenCount(), 2u);
    EXPECT_TRUE(ends[0].ShutDown());
    EXPECT_TRUE(ends[1].ShutDown());
}
} // namespace
