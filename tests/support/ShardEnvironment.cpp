#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// The suite runs a test binary as one shard of several. Google Test has chosen this process's
// cases by the time environments are set up, and the variables must not reach the processes
// the cases start: a case that runs this binary again for one of its own cases would find
// that case outside the child's shard and run nothing.
class ShardVariablesCleaner final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        unsetenv("GTEST_TOTAL_SHARDS");
        unsetenv("GTEST_SHARD_INDEX");
        unsetenv("GTEST_SHARD_STATUS_FILE");
    }
};

[[maybe_unused]] ::testing::Environment* const shardVariablesCleaner =
    ::testing::AddGlobalTestEnvironment(new ShardVariablesCleaner);
} // namespace
