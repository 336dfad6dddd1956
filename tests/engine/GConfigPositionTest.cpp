/*
 * Checks how a warning about a config file is worded and where it ends up. A table of positions
 * goes through FormatConfigWarning, and one warning is then followed through LogConfigWarning into
 * the debug log on disk.
 */
#include "TestSupport.h"

#include "engine/GConfigPosition.h"
#include "engine/GDebugLog.h"

namespace
{
struct FormatCase
{
    GConfigPosition where;
    const char* expected;
};

TEST(GConfigPositionTest, OneFormNamesWhatIsKnown)
{
    const FormatCase cases[] = {
        {{"data/hulls/x/hull.txt", "slots", 12}, "data/hulls/x/hull.txt [slots] line 12: bad"},
        {{"data/races/r.txt", "crew", 0}, "data/races/r.txt [crew]: bad"},
        {{"data/scenarios/s.txt", "", 0}, "data/scenarios/s.txt: bad"},
        {{"data/tutorial.csv", "", 4}, "data/tutorial.csv line 4: bad"},
        {{"", "config", 3}, "bad"},
    };
    for (const FormatCase& c : cases)
    {
        EXPECT_EQ(FormatConfigWarning(c.where, "bad"), c.expected);
    }
}

class GConfigPositionLogTest : public testsupport::HomeFixture
{
};

TEST_F(GConfigPositionLogTest, WarningIsOneLineOfTheDebugLog)
{
    GetDebugLog().Open(UserRoot());
    LogConfigWarning({"data/modules/m.txt", "config", 5}, "Bad slot_type [x]");
    GetDebugLog().Close();
    const std::string log = testsupport::ReadFile(UserRoot() + "/debug/debug.txt");
    EXPECT_NE(log.find("\ndata/modules/m.txt [config] line 5: Bad slot_type [x]\n"),
              std::string::npos)
        << log;
}
} // namespace
