/*
 * Checks the number filters, the size check and the setting aside of damaged files in GPlayerFile,
 * and the one-pass section reader of GIniSection. The number tests are tables of a text and its
 * expected verdict; the others write files into a TempDir and look at what is returned, logged or
 * left on disk. The one-pass read is held against a listing and a single-section load of the same
 * file, so all three have to agree on names and positions.
 */
#include "TestSupport.h"

#include "engine/GIniSection.h"
#include "engine/GPlayerFile.h"

#include <filesystem>
#include <string>

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace
{
// One row for either number test: whole holds the expected verdict, also where the decimal check
// is the one being asked.
struct NumberCase
{
    const char* text;
    bool whole;
};

TEST(GPlayerFileTest, AWholeNumberIsWhatTheGameWrites)
{
    // 2147483647 is the largest signed 32-bit value, so one more is refused and not wrapped. The
    // whole text has to be the number: a lone sign, a leading blank or trailing letters fail it.
    const NumberCase cases[] = {
        {"0", true},          {"350", true},         {"-12", true},          {"+7", true},
        {"2147483647", true}, {"2147483648", false}, {"99999999999", false}, {"", false},
        {"-", false},         {"nan", false},        {"NaN", false},         {"inf", false},
        {"1e9", false},       {"12abc", false},      {"1.5", false},         {" 3", false},
    };
    for (const NumberCase& c : cases)
    {
        EXPECT_EQ(GPlayerFile::IsWholeNumber(c.text), c.whole) << "[" << c.text << "]";
    }
}

TEST(GPlayerFileTest, ADecimalNumberIsWhatTheGameWrites)
{
    // Digits may be absent on one side of the point ("3.", ".5") but not on both.
    const NumberCase cases[] = {
        {"0.50", true}, {"-1", true},   {"3.", true},   {".5", true},     {"", false},
        {".", false},   {"nan", false}, {"inf", false}, {"1e300", false}, {"1.2.3", false},
    };
    for (const NumberCase& c : cases)
    {
        EXPECT_EQ(GPlayerFile::IsDecimalNumber(c.text), c.whole) << "[" << c.text << "]";
    }
}

class GPlayerFileLogTest : public testsupport::UserRootFixture
{
};

TEST_F(GPlayerFileLogTest, AnOversizedFileIsRefusedWithALineNamingIt)
{
    TempDir dir;
    const std::string path = dir / "prefs.ini";
    const auto limit = GPlayerFile::SizeLimit(GPlayerFile::Kind::Prefs);
    // The limit itself is still allowed: a file of exactly that many bytes passes, and one byte
    // more is refused.
    WriteFile(path, std::string(static_cast<std::size_t>(limit), 'x'));
    EXPECT_TRUE(GPlayerFile::CheckSize(path, GPlayerFile::Kind::Prefs));
    WriteFile(path, std::string(static_cast<std::size_t>(limit) + 1, 'x'));
    EXPECT_FALSE(GPlayerFile::CheckSize(path, GPlayerFile::Kind::Prefs));
    EXPECT_NE(DebugLogText().find(path + ": "), std::string::npos) << DebugLogText();
    // A missing file is no damage and says nothing.
    const std::string before = DebugLogText();
    EXPECT_FALSE(GPlayerFile::CheckSize(dir / "none.ini", GPlayerFile::Kind::Prefs));
    EXPECT_EQ(DebugLogText(), before);
}

TEST(GPlayerFileTest, KeepAsideNeverOverwritesAnEarlierDamagedFile)
{
    TempDir dir;
    const std::string path = dir / "sc.dat";
    WriteFile(path, "first");
    EXPECT_EQ(GPlayerFile::KeepAside(path), path + ".damaged");
    // The first call moved the file away, so this write creates it anew and the next call meets a
    // name already taken.
    WriteFile(path, "second");
    EXPECT_EQ(GPlayerFile::KeepAside(path), path + ".damaged2");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(ReadFile(path + ".damaged"), "first");
    EXPECT_EQ(ReadFile(path + ".damaged2"), "second");
    EXPECT_EQ(GPlayerFile::KeepAside(dir / "missing"), "");
}

// One pass gives what a section-by-section read gives, in file order.
TEST(GIniSectionAllTest, OnePassMatchesReadingEachSection)
{
    TempDir dir;
    const std::string path = dir / "sc.dat";
    WriteFile(
        path,
        "stray line\n\n[a]\nx = 1\ny = two words \n[b]\r\nkey only\n[ c ]\nz=3\n[a]\nx = 9\n");
    std::vector<std::int32_t> stray;
    const std::vector<GIniSection> all = GIniSection::LoadAllSections(path, 1 << 20, &stray);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(stray, std::vector<std::int32_t>{1});
    EXPECT_EQ(all[0].SectionName(), "a");
    EXPECT_EQ(all[0].GetString("y"), "two words");
    EXPECT_EQ(all[0].SectionLine(), 3);
    EXPECT_EQ(all[1].SectionName(), "b");
    EXPECT_TRUE(all[1].HasKey("key only"));
    EXPECT_EQ(all[2].SectionName(), " c ");
    EXPECT_EQ(all[2].GetInt("z"), 3);
    // The second [a] stays a section of its own and is not merged into the first, which is why
    // four sections come back.
    EXPECT_EQ(all[3].GetInt("x"), 9);

    GIniSection listed;
    listed.ListSections(path);
    ASSERT_EQ(listed.SectionNames().size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
    {
        EXPECT_EQ(listed.SectionNames()[i], all[i].SectionName());
    }
    GIniSection one;
    one.Load(path, "b");
    EXPECT_EQ(one.Pairs().size(), all[1].Pairs().size());
    EXPECT_EQ(one.PositionOf(one.Pairs()[0]).line, all[1].PositionOf(all[1].Pairs()[0]).line);

    // Over the limit nothing is read.
    EXPECT_TRUE(GIniSection::LoadAllSections(path, 10).empty());
}
} // namespace
