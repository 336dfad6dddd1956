/*
 * Checks an ordered list of objects that it doesn't own. Each member carries a Link, which puts it
 * on the list and takes it off when the member is destroyed. The order of the others survives
 * removals, and members may die, join or move while a walk is under way, but sorting is refused
 * then. Either side may be destroyed first, and LiveObjects provides one such list for a whole
 * class.
 */
#include "engine/GOrderedRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A listed object: it joins on construction and leaves however it dies.
struct Member
{
    // The link is declared after id, so it joins once id is set and, as members are destroyed in
    // reverse, leaves before id is gone.
    Member(GOrderedRegistry<Member>& registry, int id) : id(id), link(registry, this) {}
    int id;
    GOrderedRegistry<Member>::Link link;
};
using Registry = GOrderedRegistry<Member>;

std::vector<int> Ids(const Registry& registry)
{
    std::vector<int> ids;
    for (const Member* member : registry)
    {
        ids.push_back(member->id);
    }
    return ids;
}

// The registry lists members by their address, so each one is allocated on its own and stays put
// when the vector grows. An id is also the index in the vector, which is how the tests find a
// member again.
std::vector<std::unique_ptr<Member>> MakeMembers(Registry& registry, int count)
{
    std::vector<std::unique_ptr<Member>> members;
    for (int id = 0; id < count; ++id)
    {
        members.push_back(std::make_unique<Member>(registry, id));
    }
    return members;
}
} // namespace

// Survivors keep their order whatever dies and however often the holes are squeezed out;
// each case removes a pattern of ids from ten members, then re-checks that the links still
// find their own slot by removing the survivors one by one from the back.
TEST(GOrderedRegistryTest, RemovalNeverReordersTheSurvivors)
{
    struct Case
    {
        const char* name;
        std::vector<int> removed;
    };
    // The longest partial case removes seven of the ten in a mixed order and leaves 4, 5 and 6.
    const Case cases[] = {
        {"none", {}},
        {"first", {0}},
        {"last", {9}},
        {"middle", {4, 5}},
        {"every other", {0, 2, 4, 6, 8}},
        {"most, squeezing more than once", {9, 0, 1, 8, 2, 7, 3}},
        {"all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Registry registry;
        auto members = MakeMembers(registry, 10);
        std::vector<int> expected;
        for (int id = 0; id < 10; ++id)
        {
            if (std::find(c.removed.begin(), c.removed.end(), id) == c.removed.end())
            {
                expected.push_back(id);
            }
        }
        for (int id : c.removed)
        {
            members[static_cast<std::size_t>(id)].reset();
        }
        EXPECT_EQ(Ids(registry), expected);
        // The size and the index count living members only, so a place left empty by a removal
        // must not show in either.
        ASSERT_EQ(registry.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            ASSERT_NE(registry[i], nullptr);
            EXPECT_EQ(registry[i]->id, expected[i]);
        }
        while (!expected.empty())
        {
            ASSERT_NE(registry.back(), nullptr);
            EXPECT_EQ(registry.back()->id, expected.back());
            // Here the member leaves the list but stays alive, the other way off besides being
            // destroyed.
            members[static_cast<std::size_t>(expected.back())]->link.Leave();
            expected.pop_back();
            EXPECT_EQ(Ids(registry), expected);
        }
        EXPECT_TRUE(registry.empty());
    }
}

TEST(GOrderedRegistryTest, JoiningAgainMovesToTheBackAndLeavingTwiceIsHarmless)
{
    Registry registry;
    auto members = MakeMembers(registry, 3);
    // Member 0 is still listed at this point. Joining gives up its old place first, so 0, 1, 2
    // turns into 1, 2, 0 and not into a list with 0 in it twice.
    registry.Join(members[0]->link, members[0].get());
    EXPECT_EQ(Ids(registry), (std::vector<int>{1, 2, 0}));
    members[1]->link.Leave();
    members[1]->link.Leave();
    EXPECT_FALSE(members[1]->link.IsListed());
    EXPECT_EQ(Ids(registry), (std::vector<int>{2, 0}));
    EXPECT_EQ(registry.front()->id, 2);
    EXPECT_TRUE(registry.Contains(members[0].get()));
    EXPECT_FALSE(registry.Contains(members[1].get()));
}

TEST(GOrderedRegistryTest, AMemberDestroyedDuringAWalkIsSkippedAndTheWalkGoesOn)
{
    Registry registry;
    auto members = MakeMembers(registry, 6);
    std::vector<int> visited;
    // Member 1 destroys itself and member 3; member 4 destroys member 0 (already visited).
    registry.ForEach(
        [&](Member* member)
        {
            // The id is copied first because member 1 destroys itself below, and reading it
            // through the pointer after that would touch freed memory.
            const int id = member->id;
            visited.push_back(id);
            if (id == 1)
            {
                members[1].reset();
                members[3].reset();
            }
            if (id == 4)
            {
                members[0].reset();
            }
        });
    // Member 3 lay ahead of the walk and is never visited. Member 0 lay behind it, and its removal
    // must not make the walk miss 5.
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 4, 5}));
    EXPECT_EQ(Ids(registry), (std::vector<int>{2, 4, 5}));

    // A range-for is a walk, too, also backwards through ForEachReverse.
    visited.clear();
    for (Member* member : registry)
    {
        visited.push_back(member->id);
        if (member->id == 2)
        {
            members[4].reset();
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{2, 5}));
    visited.clear();
    registry.ForEachReverse(
        [&](Member* member)
        {
            visited.push_back(member->id);
            members[2].reset();
        });
    // The backward walk meets 5 first and destroys 2, the only one still to come, so it ends after
    // a single visit.
    EXPECT_EQ(visited, (std::vector<int>{5}));
    EXPECT_EQ(Ids(registry), (std::vector<int>{5}));
}

TEST(GOrderedRegistryTest, MembersBornDuringAWalkWaitForTheNextOne)
{
    Registry registry;
    auto members = MakeMembers(registry, 2);
    std::vector<int> visited;
    for (Member* member : registry)
    {
        visited.push_back(member->id);
        // Enough births to move the storage while the walk holds it.
        for (int i = 0; i < 40; ++i)
        {
            members.push_back(std::make_unique<Member>(registry, 100 + i));
        }
    }
    // A walk covers only the members listed when it began, or the births inside it would keep it
    // going.
    EXPECT_EQ(visited, (std::vector<int>{0, 1}));
    // The 2 members at the start and 40 births on each of the 2 visits make 82.
    EXPECT_EQ(registry.size(), 82u);

    // Moved to the back during a walk: not visited again.
    visited.clear();
    registry.ForEach(
        [&](Member* member)
        {
            visited.push_back(member->id);
            registry.Join(member->link, member);
            return visited.size() == 82;
        });
    EXPECT_EQ(visited.size(), 82u);
    EXPECT_EQ(visited.front(), 0);
}

TEST(GOrderedRegistryTest, AWalkThatStopsEarlySaysSo)
{
    Registry registry;
    auto members = MakeMembers(registry, 4);
    std::vector<int> visited;
    // A callback that returns true ends the walk, and the walk then returns true itself; here 1
    // and 0 are never reached. A walk that runs to its end returns false. Callbacks that return
    // nothing, as in the tests above, never stop it.
    EXPECT_TRUE(registry.ForEachReverse(
        [&](Member* member)
        {
            visited.push_back(member->id);
            return member->id == 2;
        }));
    EXPECT_EQ(visited, (std::vector<int>{3, 2}));
    EXPECT_FALSE(registry.ForEach([](Member*) { return false; }));
}

TEST(GOrderedRegistryTest, SortIsStableAndRefusedDuringAWalk)
{
    Registry registry;
    auto members = MakeMembers(registry, 6);
    // Leaves an empty place in the middle, which the sort has to cope with.
    members[2].reset();
    auto byParity = [](const Member* a, const Member* b) { return a->id % 2 < b->id % 2; };
    // Starts as true so that the false below must have come from Sort.
    bool sortedInsideWalk = true;
    registry.ForEach([&](Member*) { sortedInsideWalk = registry.Sort(byParity); });
    EXPECT_FALSE(sortedInsideWalk);
    // A refused sort changes nothing, so the walk around it is not disturbed.
    EXPECT_EQ(Ids(registry), (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_TRUE(registry.Sort(byParity));
    // Even ids come first and each group keeps its earlier order, so 0, 1, 3, 4, 5 becomes 0, 4,
    // 1, 3, 5.
    EXPECT_EQ(Ids(registry), (std::vector<int>{0, 4, 1, 3, 5}));
    // The links follow their members to the new places.
    members[4].reset();
    members[0]->link.Leave();
    EXPECT_EQ(Ids(registry), (std::vector<int>{1, 3, 5}));
}

TEST(GOrderedRegistryTest, ClearingOrDestroyingTheRegistryUnlistsEveryMember)
{
    auto registry = std::make_unique<Registry>();
    auto members = MakeMembers(*registry, 3);
    // Clear takes the members off the list without destroying them, which is why they can join
    // again below.
    registry->Clear();
    EXPECT_TRUE(registry->empty());
    EXPECT_FALSE(members[0]->link.IsListed());

    for (auto& member : members)
    {
        registry->Join(member->link, member.get());
    }
    // The registry goes first and has to unlist its members, because their links would otherwise
    // reach into freed memory when they are destroyed later.
    registry.reset();
    EXPECT_FALSE(members[1]->link.IsListed());
    members.clear(); // the members outlive the registry without touching it
}

namespace
{
// A class listed class-wide, as the drawn ships and the star map's icons are.
struct LiveThing
{
    explicit LiveThing(int id) : id(id) {}
    int id;
    // The initializer joins the class's list as the last step of construction, when id is already
    // set.
    GOrderedRegistry<LiveThing>::Link listed{LiveObjects<LiveThing>(), this};
};
} // namespace

TEST(GOrderedRegistryTest, TheLiveObjectsOfAClassAreListedInTheOrderTheyWereMade)
{
    const GOrderedRegistry<LiveThing>& live = LiveObjects<LiveThing>();
    EXPECT_EQ(&live, &LiveObjects<LiveThing>()) << "one list for the class";
    // The list is shared by the whole class, so this test needs every other LiveThing to be gone
    // before it starts.
    ASSERT_TRUE(live.empty());
    std::vector<int> ids;
    {
        auto first = std::make_unique<LiveThing>(1);
        LiveThing second(2);
        auto third = std::make_unique<LiveThing>(3);
        // The oldest object dies before the fourth is made. The newcomer must go to the back and
        // not into the place that became free.
        first.reset();
        LiveThing fourth(4);
        for (const LiveThing* thing : live)
        {
            ids.push_back(thing->id);
        }
    }
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(live.empty()) << "each leaves when destroyed";
}
