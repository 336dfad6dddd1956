/*
 * Checks the string table, from parsing a section of a text file into the hash table up to
 * GetString, which falls back to the key, along with text token replacement and the named value
 * list. The parser tests write a small file, load it and look keys up. GetString works on one
 * global table that loads itself on first use, so tests touching it must release it or run in a
 * process of their own.
 */
#include "TestSupport.h"

#include "engine/GAttributeList.h"
#include "engine/GHashTable.h"
#include "engine/StringTable.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

using testsupport::TempDir;
using testsupport::WriteFile;

namespace
{
class GHashTableTest : public ::testing::Test
{
protected:
    // Without append, the load replaces what the table held before.
    void Load(const std::string& text, bool append = false)
    {
        WriteFile(path_, text);
        table_.LoadSection(path_, append);
    }
    TempDir dir_;
    // Built from dir_, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    std::string path_ = dir_ / "strings.ini";
    GHashTable table_;
};

// The bucket is the sum of the first and last character, letters counting 0 to 25 in either case
// and anything else 26. "OK" gives 14 + 10 = 24, "Z_" gives 25 + 26 = 51, and 52 is the highest.
TEST(GHashTableBucketTest, FirstAndLastLetter)
{
    const std::pair<const char*, int> cases[] = {
        {"a", 0},  {"A", 0},    {"ab", 1},  {"zZ", 50},        {"Z_", 51},
        {"_", 52}, {"9x9", 52}, {"OK", 24}, {"\xe9t\xe9", 52}, {"MENU_TITLE", 16},
    };
    for (const auto& [key, bucket] : cases)
    {
        EXPECT_EQ(GHashTable::BucketOf(key), bucket) << key;
    }
}

TEST_F(GHashTableTest, ReadsTheStringsSection)
{
    // Keys lose their blanks and tabs, while values keep their spaces. The first of two equal keys
    // wins, and "hello" is a key apart from "HELLO" although both fall into the same bucket. Bare
    // quotes, equals signs and backslashes drop out of a value. Lines without a key or an equals
    // sign, and those starting with a semicolon, leave no entry.
    Load("[other]\n"
         "HELLO=not this one\n"
         "[Strings]\n"
         "HELLO = Hello there \n"
         "HELLO=second\n"
         "hello=lower\n"
         "  SPACED  KEY\t= x\n"
         "EMPTY=\n"
         "QUOTED=\"Say \\\"hi\\\"\"\n"
         "SLASH=a\\b\\\\c\n"
         "LATE=\\ then = and \"\n"
         "EQUALS=a=b\n"
         "=no key\n"
         "NO EQUALS\n"
         "; COMMENT=x\n"
         "\n"
         "AFTER_BLANK=yes\r\n"
         "[next]\n"
         "NEXT=no\n");
    EXPECT_TRUE(table_.IsLoaded());
    EXPECT_EQ(table_.Lookup("HELLO"), " Hello there ");
    EXPECT_EQ(table_.Lookup("hello"), "lower");
    EXPECT_EQ(table_.Lookup("SPACEDKEY"), " x");
    EXPECT_EQ(table_.Lookup("EMPTY"), "");
    EXPECT_EQ(table_.Lookup("QUOTED"), "Say \"hi\"");
    EXPECT_EQ(table_.Lookup("SLASH"), "abc");
    // The escape waits for the next quote, equals sign or line feed, however far.
    EXPECT_EQ(table_.Lookup("LATE"), " then = and ");
    EXPECT_EQ(table_.Lookup("EQUALS"), "ab");
    EXPECT_EQ(table_.Lookup("NOEQUALS"), "");
    EXPECT_EQ(table_.Lookup(";COMMENT"), "");
    EXPECT_EQ(table_.Lookup("AFTER_BLANK"), "yes");
    EXPECT_EQ(table_.Lookup("NEXT"), "");
    EXPECT_EQ(table_.Lookup(""), "");
}

TEST_F(GHashTableTest, UnbalancedQuotesAndHostileLinesStayContained)
{
    // An open quote or a trailing backslash ends with its line, so the next entry is still read.
    // Overlong values are cut to kMaxValueLength and keys to 255 characters. The explicit length
    // of 8 keeps the NUL in the text, and the value stops there.
    Load("[strings]\n"
         "OPEN=\"never closed\n"
         "BACK=\\\n"
         "LONG=" +
         std::string(3000, 'x') + "\n" + std::string(300, 'K') + "=v\n" +
         std::string("NUL=a\0b\n", 8));
    EXPECT_EQ(table_.Lookup("OPEN"), "never closed");
    EXPECT_EQ(table_.Lookup("BACK"), "");
    EXPECT_EQ(table_.Lookup("LONG").size(), GHashTable::kMaxValueLength);
    EXPECT_EQ(table_.Lookup(std::string(255, 'K')), "v");
    EXPECT_EQ(table_.Lookup("NUL"), "a");
}

TEST_F(GHashTableTest, AppendKeepsWhatIsThereAndReloadReplacesIt)
{
    Load("[strings]\nA=1\n");
    WriteFile(dir_ / "more.txt", "[strings]\nA=2\nB=3\n");
    table_.LoadSection(dir_ / "more.txt", true);
    EXPECT_EQ(table_.Lookup("A"), "1");
    EXPECT_EQ(table_.Lookup("B"), "3");
    table_.LoadSection(dir_ / "more.txt", false);
    EXPECT_EQ(table_.Lookup("A"), "2");
    // A missing file still empties the table and counts as loaded, so IsLoaded does not tell that
    // any text was found.
    table_.LoadSection(dir_ / "missing.ini", false);
    EXPECT_TRUE(table_.IsLoaded());
    EXPECT_EQ(table_.Lookup("A"), "");
}

TEST_F(GHashTableTest, LargeSectionIsCut)
{
    // 12,799 lines of "Knnnnn=vvv" (10 characters + terminator = 11) fill 140,789 characters;
    // only the first 127,998 arrive: 11,636 whole lines and 2 characters of the next.
    std::string text = "[strings]\n";
    for (int i = 0; i < 12799; ++i)
    {
        // Five padded digits keep the lines equally long, which the count above rests on. Eleven
        // characters and the terminator fit into 16.
        char line[16];
        std::snprintf(line, sizeof line, "K%05d=vvv\n", i);
        text += line;
    }
    Load(text);
    EXPECT_EQ(table_.Lookup("K11635"), "vvv");
    // The two characters left of this line hold no equals sign and make no entry.
    EXPECT_EQ(table_.Lookup("K11636"), "");
    EXPECT_EQ(table_.Lookup("K12798"), "");
}

class StringTableTest : public ::testing::Test
{
protected:
    // The table is global, so its text would otherwise reach the next test.
    void TearDown() override { ReleaseStringTable(); }
    TempDir dir_;
};

TEST_F(StringTableTest, GetStringFallsBackToTheKey)
{
    WriteFile(dir_ / "strings.ini", "[strings]\nTITLE=Veltrane\nBLANK=\n");
    GetStringTable().LoadSection(dir_ / "strings.ini", false);
    EXPECT_EQ(GetString("TITLE"), "Veltrane");
    // An empty value is treated like a missing one, so the key is shown instead of nothing.
    EXPECT_EQ(GetString("BLANK"), "BLANK");
    EXPECT_EQ(GetString("MISSING_KEY"), "MISSING_KEY");
    EXPECT_EQ(GetString("title"), "title");
    EXPECT_EQ(GetString(""), "");
    ReleaseStringTable();
    EXPECT_EQ(GetString("TITLE"), "TITLE");
}

TEST(StringTableLazyLoadTest, FirstLookupLoadsDataStringsIni)
{
    TempDir dir;
    WriteFile(dir / "data/Strings.INI", "[strings]\nGREETING=Hello\n");
    // In a freshly started process, where no other test has touched the table yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs this test again from its start in a child process, which therefore
    // makes a folder of its own. The change of directory stays in that child.
    EXPECT_EXIT(
        {
            bool loaded = chdir(dir.str().c_str()) == 0 && GetString("GREETING") == "Hello";
            // _Exit skips destructors, so the folder is removed here.
            std::error_code ignored;
            std::filesystem::current_path("/", ignored);
            std::filesystem::remove_all(dir.path(), ignored);
            std::_Exit(loaded ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Inserted text is not searched again, so a replacement holding the token cannot loop, and the
// "<A>" left over from "<<A>A>" stays. An empty token changes nothing.
TEST(ReplaceTextTokenTest, ReplacesInOnePass)
{
    struct Case
    {
        const char* text;
        const char* token;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"<A> and <A>", "<A>", "x", "x and x"},
        {"no token here", "<A>", "x", "no token here"},
        {"<A>", "<A>", "<A><A>", "<A><A>"},
        {"[<A>]", "<A>", "", "[]"},
        {"<<A>A>", "<A>", "", "<A>"},
        {"text", "", "x", "text"},
        {"", "<A>", "x", ""},
    };
    for (const Case& c : cases)
    {
        std::string text = c.text;
        ReplaceTextToken(c.token, c.replacement, text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
    std::string tail = "<N>" + std::string(5000, 't');
    ReplaceTextToken("<N>", "name", tail);
    EXPECT_EQ(tail, "name" + std::string(5000, 't'));
}

TEST(GAttributeListTest, NamedValues)
{
    GAttributeList list;
    EXPECT_EQ(list.Get("current_cash"), 0.0f);
    list.Add("construction_spent", 2.5f);
    list.Add("construction_spent", 1.0f);
    EXPECT_FLOAT_EQ(list.Get("construction_spent"), 3.5f);
    // Append makes a second entry of the same name where Add would sum into the first. Set and Get
    // then meet the same one of the two.
    list.Append("dup", 1.0f);
    list.Append("dup", 2.0f);
    list.Set("dup", 9.0f);
    EXPECT_FLOAT_EQ(list.Get("dup"), 9.0f);
    list.Set("new", 4.0f);
    EXPECT_FLOAT_EQ(list.Get("new"), 4.0f);
    EXPECT_EQ(list.Get("NEW"), 0.0f);
    list.Clear();
    EXPECT_EQ(list.Get("new"), 0.0f);
    EXPECT_EQ(list.Get("construction_spent"), 0.0f);
}
} // namespace
