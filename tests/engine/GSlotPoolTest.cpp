/*
 * Checks GSlotPool, which owns objects, names them by handles and lets them be added, removed or
 * cleared while ForEach is walking over them. The test items note their id when destroyed, which
 * separates two moments: a removed object can't be found or visited from then on, but during a
 * walk it is freed only when the outermost walk ends. Outside a walk, removal frees at once.
 */
#include "engine/GSlotPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Writes its id to the destroyed list when it dies, so the list shows which objects were freed and
// in what order. The list must outlive the pool, as the pool's own destruction still writes to it;
// null turns the recording off.
struct Item
{
    Item(int id, std::vector<int>* destroyed) : id(id), destroyed(destroyed) {}
    ~Item()
    {
        if (destroyed)
        {
            destroyed->push_back(id);
        }
    }
    int id;
    std::vector<int>* destroyed;
};
using Pool = GSlotPool<Item>;

// Gives the ids in the order of the walk, as a picture of what the pool still holds.
std::vector<int> Visit(Pool& pool)
{
    std::vector<int> ids;
    pool.ForEach([&](Item& item) { ids.push_back(item.id); });
    return ids;
}
} // namespace

TEST(GSlotPoolTest, HandlesFindTheirObjectUntilItDiesEvenWhenTheSlotIsReused)
{
    std::vector<int> destroyed;
    Pool pool;
    Pool::Handle a = pool.Add(std::make_unique<Item>(1, &destroyed));
    Pool::Handle b = pool.Add(std::make_unique<Item>(2, &destroyed));
    ASSERT_NE(pool.Get(a), nullptr);
    EXPECT_EQ(pool.Get(a)->id, 1);
    EXPECT_EQ(pool.Count(), 2u);

    EXPECT_TRUE(pool.Remove(a));
    EXPECT_EQ(destroyed, std::vector<int>{1});
    EXPECT_EQ(pool.Get(a), nullptr);
    EXPECT_FALSE(pool.Remove(a)) << "a second removal names nothing";

    Pool::Handle c = pool.Add(std::make_unique<Item>(3, &destroyed));
    // Handles a and c share an index, yet only c may find item 3, so the index alone can't decide
    // whether a handle is still good.
    EXPECT_EQ(c.index, a.index) << "the freed slot is reused";
    EXPECT_EQ(pool.Get(a), nullptr) << "an old handle must not find the new tenant";
    ASSERT_NE(pool.Get(c), nullptr);
    EXPECT_EQ(pool.Get(c)->id, 3);
    ASSERT_NE(pool.Get(b), nullptr);
    EXPECT_EQ(pool.Get(b)->id, 2);
    // Adding null gives a null handle and takes no slot: the count below is still 2, for items 2
    // and 3.
    EXPECT_TRUE(pool.Add(nullptr).IsNull());
    EXPECT_EQ(pool.Count(), 2u);
}

TEST(GSlotPoolTest, AnObjectRemovedDuringAWalkIsSkippedAndFreedWhenTheWalkEnds)
{
    std::vector<int> destroyed;
    Pool pool;
    std::vector<Pool::Handle> handles;
    for (int id = 0; id < 5; ++id)
    {
        handles.push_back(pool.Add(std::make_unique<Item>(id, &destroyed)));
    }
    std::vector<int> seen;
    pool.ForEach(
        [&](Item& item)
        {
            seen.push_back(item.id);
            // Item 3 is taken out while the walk stands at 1, so it is missing from seen although
            // its memory lasts until the walk ends. The reference to item 1 stays usable for the
            // same reason.
            if (item.id == 1)
            {
                pool.Remove(handles[1]); // itself
                pool.Remove(handles[3]); // one not reached yet
                EXPECT_EQ(item.id, 1) << "still allocated inside the walk";
            }
        });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(destroyed, (std::vector<int>{1, 3}));
    EXPECT_EQ(Visit(pool), (std::vector<int>{0, 2, 4}));
}

TEST(GSlotPoolTest, ObjectsAddedDuringAWalkWaitForTheNextWalk)
{
    Pool pool;
    pool.Add(std::make_unique<Item>(1, nullptr));
    std::vector<int> seen;
    pool.ForEach(
        [&](Item& item)
        {
            seen.push_back(item.id);
            // If new objects were visited in the same walk it would feed itself without end: 1
            // adds 11, 11 adds 21, and so on.
            pool.Add(std::make_unique<Item>(item.id + 10, nullptr));
        });
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_EQ(Visit(pool), (std::vector<int>{1, 11}));
}

TEST(GSlotPoolTest, NestedWalksFreeOnlyAtTheOutermostEnd)
{
    std::vector<int> destroyed;
    Pool pool;
    Pool::Handle a = pool.Add(std::make_unique<Item>(1, &destroyed));
    pool.Add(std::make_unique<Item>(2, &destroyed));
    pool.ForEach(
        [&](Item& outer)
        {
            // The first inner walk removes item 1 while the outer walk is still standing on it.
            // Freeing at the end of the inner walk would leave outer dangling, so the check that
            // follows each inner walk wants nothing destroyed yet.
            pool.ForEach(
                [&](Item& inner)
                {
                    if (inner.id == 1)
                    {
                        pool.Remove(a);
                    }
                });
            EXPECT_TRUE(destroyed.empty()) << "outer walk still holds item " << outer.id;
        });
    EXPECT_EQ(destroyed, std::vector<int>{1});
}

TEST(GSlotPoolTest, ClearAndDestructionReleaseEverything)
{
    std::vector<int> destroyed;
    {
        Pool pool;
        pool.Add(std::make_unique<Item>(1, &destroyed));
        pool.Add(std::make_unique<Item>(2, &destroyed));
        // Clears from inside the walk: both items are gone from the pool after the first call, and
        // their memory follows when the walk ends.
        pool.ForEach([&](Item&) { pool.Clear(); });
        EXPECT_EQ(destroyed.size(), 2u);
        EXPECT_EQ(pool.Count(), 0u);
        // Left in the pool on purpose, so that id 3 can only come from the pool's destructor at
        // the end of this block.
        pool.Add(std::make_unique<Item>(3, &destroyed));
    }
    EXPECT_EQ(destroyed, (std::vector<int>{1, 2, 3}));
}

TEST(GSlotPoolTest, AnObjectWhoseDestructorRemovesAnotherLeavesThePoolConsistent)
{
    // Calls back into the pool from its destructor, so that one Remove runs inside another.
    struct Linked
    {
        GSlotPool<Linked>* pool = nullptr;
        GSlotPool<Linked>::Handle partner;
        ~Linked()
        {
            if (pool)
            {
                pool->Remove(partner);
            }
        }
    };
    GSlotPool<Linked> pool;
    auto a = pool.Add(std::make_unique<Linked>());
    auto b = pool.Add(std::make_unique<Linked>());
    pool.Get(a)->pool = &pool;
    pool.Get(a)->partner = b;
    pool.Get(b)->pool = &pool;
    pool.Get(b)->partner = a;
    // Destroying a removes b, whose destructor asks for a again. That last call has to find
    // nothing, or the two would go on removing each other.
    pool.Remove(a);
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_EQ(pool.Get(b), nullptr);
}
