/*
 * Checks a hook that passes calls to its null object until another one is installed. The first
 * test swaps the object by hand, with Install handing back the previous one, and the second leaves
 * the swap to ScopedHook, which undoes it at the end of its scope.
 */
#include "engine/GHook.h"

#include <gtest/gtest.h>

namespace
{
struct Greeter
{
    virtual ~Greeter() = default;
    virtual int Answer() = 0;
};
struct NullGreeter final : Greeter
{
    int Answer() override { return 0; }
};
struct FortyTwo final : Greeter
{
    int Answer() override { return 42; }
};
} // namespace

TEST(GHookTest, TheNullAnswersUntilSomethingIsInstalledAndAgainAfterwards)
{
    NullGreeter null;
    GHook<Greeter> hook("greeter", null);
    EXPECT_FALSE(hook.IsInstalled());
    EXPECT_EQ(hook->Answer(), 0);

    FortyTwo real;
    EXPECT_EQ(hook.Install(&real), nullptr) << "the null is reported as nothing installed";
    EXPECT_TRUE(hook.IsInstalled());
    EXPECT_EQ(hook->Answer(), 42);
    EXPECT_EQ(hook.Install(nullptr), &real);
    EXPECT_EQ(hook->Answer(), 0);
}

TEST(GHookTest, AScopedHookPutsBackWhatWasThere)
{
    NullGreeter null;
    GHook<Greeter> hook("greeter", null);
    FortyTwo outer;
    FortyTwo inner;
    hook.Install(&outer);
    {
        ScopedHook<Greeter> scoped(hook, inner);
        EXPECT_EQ(&hook.Get(), &inner);
    }
    EXPECT_EQ(&hook.Get(), &outer);
    {
        // Nothing is installed when this scope begins, so its end must bring back that state and
        // not the outer object.
        hook.Install(nullptr);
        ScopedHook<Greeter> scoped(hook, inner);
    }
    EXPECT_FALSE(hook.IsInstalled());
}
