/*
 * Checks the reading and writing of sectioned text files. Most tests write a file into a temporary
 * folder, load one section of it and compare the pairs, which keep their file order whether read
 * from Pairs or walked with NextPair. A load replaces the earlier pairs and restarts the walk.
 * Pairs can also be added by code and written out as a section, and the round trip shows what
 * survives. The later tests follow the line numbers that warnings give for a key.
 */
#include "TestSupport.h"

#include "engine/GIniSection.h"
#include "platform/RuntimeRandom.h"

#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace
{
using Pairs = std::vector<std::pair<std::string, std::string>>;

class GIniSectionTest : public ::testing::Test
{
protected:
    // Loads one section from the given file text and returns every pair in order.
    Pairs LoadPairs(const std::string& text, const std::string& section, bool* found = nullptr)
    {
        WriteFile(path_, text);
        GIniSection ini;
        bool result = ini.Load(path_, section);
        if (found)
        {
            *found = result;
        }
        Pairs pairs;
        for (const GIniSection::Pair& pair : ini.Pairs())
        {
            pairs.emplace_back(pair.key, pair.value);
        }
        return pairs;
    }

    // Members are initialized in the order of declaration and path_ is built from dir_, so dir_
    // has to come first.
    TempDir dir_;
    std::string path_ = dir_ / "test.ini";
};

TEST_F(GIniSectionTest, SectionsAreFoundByExactHeader)
{
    const std::string text = "[a]\n"
                             "x = 1\n"
                             "[b]   \t\n" // trailing blanks still start it
                             "y = 2\n"
                             " [c]\n" // a blank before the bracket is an ordinary line
                             "[B]\n"
                             "z = 3\n"
                             "[a]\n" // re-entered after another section
                             "w = 4\n";
    // Both stretches of [a] are joined into one list, although [b] and [B] stand between them.
    EXPECT_EQ(LoadPairs(text, "a"), (Pairs{{"x", "1"}, {"w", "4"}}));
    // The indented [c] has no equals sign, so it becomes a key of section b with an empty value,
    // and no section c exists.
    EXPECT_EQ(LoadPairs(text, "b"), (Pairs{{"y", "2"}, {"[c]", ""}}));
    EXPECT_EQ(LoadPairs(text, "B"), (Pairs{{"z", "3"}}));
    // Starts as true so that the false checked below can only have come from Load.
    bool found = true;
    EXPECT_TRUE(LoadPairs(text, "c", &found).empty());
    EXPECT_FALSE(found);
}

TEST_F(GIniSectionTest, HeaderRepeatedInsideItsSectionEndsIt)
{
    // Unlike a section entered again after another one, a header met while its own section is
    // being read stops the reading, and b is never seen.
    EXPECT_EQ(LoadPairs("[s]\na=1\n[s]\nb=2\n", "s"), (Pairs{{"a", "1"}}));
}

TEST_F(GIniSectionTest, ValueLinesAreSplitAndTrimmed)
{
    // The first equals sign splits the line, so two=a=b has the value a=b. Values are trimmed
    // before their outer quotes go, which is how the blanks inside the quoted value survive. A
    // lone opening quote is removed as well, while quotes in the middle stay.
    const std::string text = "[s]\n"
                             "   key   =   value with  blanks  \t\n"
                             "two=a=b\n"
                             "quoted = \"  inner  \"\n"
                             "half = \"open only \n"
                             "inner = a \"q\" b\n"
                             "/comment = off\n"
                             "  /indented = off too\n"
                             "; note\n"
                             "bare line  \n"
                             "\n"
                             "   \n"
                             "= no key\n"
                             "empty =\n";
    // Lines that start with a slash, even after blanks, are left out, as are blank lines and those
    // with nothing before the equals sign. A semicolon starts no comment: that line becomes a key.
    // A line without an equals sign is a key with an empty value and keeps its trailing blanks.
    EXPECT_EQ(LoadPairs(text, "s"), (Pairs{{"key", "value with  blanks"},
                                           {"two", "a=b"},
                                           {"quoted", "  inner  "},
                                           {"half", "open only"},
                                           {"inner", "a \"q\" b"},
                                           {"; note", ""},
                                           {"bare line  ", ""},
                                           {"empty", ""}}));
}

TEST_F(GIniSectionTest, LineEndsDoNotMatter)
{
    // A carriage return belongs to the line end only when a line feed follows; the lone one in b
    // stays part of the value.
    const Pairs expected{{"a", "1"}, {"b", "x\ry"}, {"c", "3"}};
    EXPECT_EQ(LoadPairs("[s]\na = 1\nb = x\ry\nc = 3\n", "s"), expected);
    EXPECT_EQ(LoadPairs("[s]\r\na = 1\r\nb = x\ry\r\nc = 3\r\n", "s"), expected);
    // The last line needs no line end.
    EXPECT_EQ(LoadPairs("[s]\r\na = 1\r\nb = x\ry\r\nc = 3", "s"), expected);
}

TEST_F(GIniSectionTest, MissingOrEmptyGivesFalse)
{
    GIniSection ini;
    EXPECT_FALSE(ini.Load(dir_ / "missing.ini", "s"));
    WriteFile(path_, "");
    EXPECT_FALSE(ini.Load(path_, "s"));
    // The header is there but no pair follows, and the result is the same false as for a missing
    // file or section. A caller can't tell these apart by the result.
    WriteFile(path_, "[s]\n\n  \n");
    EXPECT_FALSE(ini.Load(path_, "s"));
    EXPECT_FALSE(ini.Load(dir_.str(), "s")); // a folder
}

TEST_F(GIniSectionTest, LoadReplacesThePairsAndOpensAnyLetterCase)
{
    // The name on disk differs in case from both names used to open it, so this must also work on
    // a file system that tells letter cases apart.
    WriteFile(dir_ / "Data/Ships.INI", "[one]\na = 1\n[two]\nb = 2\n");
    GIniSection ini;
    ASSERT_TRUE(ini.Load(dir_ / "data/ships.ini", "one"));
    ASSERT_TRUE(ini.LoadStr(dir_ / "DATA/SHIPS.ini", "two"));
    EXPECT_FALSE(ini.HasKey("a"));
    EXPECT_EQ(ini.GetString("b"), "2");
    EXPECT_EQ(ini.SectionName(), "two");
    // FileName keeps the spelling the caller asked for, not the one found on disk.
    EXPECT_EQ(ini.FileName(), dir_ / "DATA/SHIPS.ini");
}

TEST_F(GIniSectionTest, RepeatedKeysFirstWinsForLookupButIterationSeesAll)
{
    WriteFile(path_, "[s]\nk = first\nk = second\nother = x\n");
    GIniSection ini;
    ASSERT_TRUE(ini.Load(path_, "s"));
    EXPECT_EQ(ini.GetString("k"), "first");
    // A failed lookup gives an empty text, just as a key with an empty value does; HasKey is the
    // way to tell whether a key is there.
    EXPECT_EQ(ini.GetString("K"), ""); // keys compare exactly
    std::string value = "untouched";
    std::vector<std::string> values;
    while (ini.NextValue(value))
    {
        values.push_back(value);
    }
    EXPECT_EQ(values, (std::vector<std::string>{"first", "second", "x"}));
    EXPECT_EQ(value, "x"); // past the end the value is left alone
}

// Every pair, one call at a time: NextPair walks them in file order, repeated keys included,
// and past the end empties both texts; ResetIteration starts the walk again; AddRect and
// AddValueStr add the texts a writer would.
TEST_F(GIniSectionTest, PairsAreWalkedOneByOneAndAddedAsText)
{
    WriteFile(path_, "[s]\nk = first\nk = second\nflag\n");
    // The size is tested before NextPair is called, so a walk that reaches its limit takes no
    // extra pair. A limit of 9 is more than the file holds and lets the walk run out, while 2
    // stops it with one pair left.
    auto walk = [](GIniSection& ini, std::size_t most)
    {
        Pairs pairs;
        std::string key, value;
        while (pairs.size() < most && ini.NextPair(key, value))
        {
            pairs.emplace_back(key, value);
        }
        return pairs;
    };
    const Pairs all{{"k", "first"}, {"k", "second"}, {"flag", ""}};
    struct Case
    {
        const char* what;
        std::function<Pairs(GIniSection&)> run;
        Pairs expected;
    };
    const std::vector<Case> cases = {
        {"NextPair walks every pair in file order", [&](GIniSection& ini) { return walk(ini, 9); },
         all},
        {"NextPair past the end empties both texts",
         [&](GIniSection& ini)
         {
             walk(ini, 9);
             // Both texts are filled first, so that the empty sum shows that NextPair cleared them
             // and did not merely leave them alone.
             std::string key = "k", value = "v";
             const bool more = ini.NextPair(key, value);
             return Pairs{{more ? "more" : "end", key + value}};
         },
         {{"end", ""}}},
        {"ResetIteration walks again from the first pair",
         [&](GIniSection& ini)
         {
             // With two of the three pairs taken, a walk that had not been reset would give only
             // flag.
             walk(ini, 2);
             ini.ResetIteration();
             return walk(ini, 9);
         },
         all},
        {"a new Load walks from the first pair",
         [&](GIniSection& ini)
         {
             walk(ini, 2);
             ini.Load(path_, "s");
             return walk(ini, 9);
         },
         all},
        {"AddRect adds left,top,right,bottom",
         [&](GIniSection& ini)
         {
             // Drops the pairs loaded from the file, so that the walk shows nothing but the added
             // one.
             ini.Clear();
             ini.AddRect("rect", -1, 2, 300, 4);
             return walk(ini, 9);
         },
         {{"rect", "-1,2,300,4"}}},
        {"AddValueStr adds as AddValue does",
         [&](GIniSection& ini)
         {
             ini.Clear();
             ini.AddValueStr("cost", std::string("12.5000"));
             // The outer quotes are removed when the pair is added and the blanks inside them
             // stay. A key that starts with a slash adds no pair at all.
             ini.AddValueStr("quoted", std::string("\"  padded  \""));
             ini.AddValueStr("/hidden", std::string("never added"));
             return walk(ini, 9);
         },
         {{"cost", "12.5000"}, {"quoted", "  padded  "}}},
    };
    for (const Case& c : cases)
    {
        // Each case loads the section into a new object, so no walk or Clear carries over to the
        // next case.
        GIniSection ini;
        ASSERT_TRUE(ini.Load(path_, "s"));
        EXPECT_EQ(c.run(ini), c.expected) << c.what;
    }
}

TEST_F(GIniSectionTest, TypedGetters)
{
    WriteFile(path_, "[s]\n"
                     "f = 2.5e1xyz\n"
                     "zero = 0\n"
                     "empty = \n"
                     "i = -42abc\n"
                     "junk = abc\n"
                     "big = 99999999999\n"
                     "long = " +
                         std::string(63, '1') + "9\n");
    GIniSection ini;
    ASSERT_TRUE(ini.Load(path_, "s"));
    // A number is read from the start of the text and the rest is ignored, so 2.5e1xyz gives 25.
    // The default of 7 stands in for a missing key or an empty value, but not for text that is no
    // number: junk gives 0.
    EXPECT_FLOAT_EQ(ini.GetFloat("f", 7.0f), 25.0f);
    EXPECT_FLOAT_EQ(ini.GetFloat("zero", 7.0f), 0.0f);
    EXPECT_FLOAT_EQ(ini.GetFloat("empty", 7.0f), 7.0f);
    EXPECT_FLOAT_EQ(ini.GetFloat("missing", 7.0f), 7.0f);
    EXPECT_FLOAT_EQ(ini.GetFloat("junk", 7.0f), 0.0f);
    EXPECT_EQ(ini.GetInt("i"), -42);
    EXPECT_EQ(ini.GetInt("missing"), 0);
    EXPECT_EQ(ini.GetInt("empty"), 0);
    // A number beyond the range of a 32-bit int is held at the largest one and does not wrap
    // round.
    EXPECT_EQ(ini.GetInt("big"), 2147483647);
    // Only the first 63 characters are read: 63 ones saturate, the 9 is never seen.
    EXPECT_EQ(ini.GetInt("long"), 2147483647);
    // 63 ones are about 1.1e62, far above the largest float of about 3.4e38, and the result is
    // that largest float, not infinity.
    EXPECT_EQ(ini.GetFloat("long", 0.0f), std::numeric_limits<float>::max());
}

TEST_F(GIniSectionTest, WriterBytesAndRoundTrip)
{
    GIniSection out;
    out.SetSectionName("ship");
    out.AddValue("name", "Dart");
    out.AddValue("flag", "");
    out.AddValue("/hidden", "never written");
    out.AddValue("quoted", "\"  padded  \"");
    out.AddValue("rect", "-1,2,300,4");
    out.AddValue("cost", std::string("12.5000"));
    std::ostringstream stream;
    out.Write(stream);
    GIniSection second;
    second.SetSectionName("next");
    second.AddValue("a", "1");
    second.Write(stream);
    const std::string bytes = stream.str();
    // A pair with an empty value is written as the bare key, which loads back as the same pair.
    // The quotes of quoted are not written, so nothing protects its blanks when it is read again.
    // The empty line after each section lets several be written to one stream in turn.
    EXPECT_EQ(bytes, "[ship]\n"
                     "name = Dart\n"
                     "flag\n"
                     "quoted =   padded  \n"
                     "rect = -1,2,300,4\n"
                     "cost = 12.5000\n"
                     "\n"
                     "[next]\n"
                     "a = 1\n"
                     "\n");

    WriteFile(path_, bytes);
    GIniSection in;
    ASSERT_TRUE(in.Load(path_, "ship"));
    Pairs pairs;
    for (const auto& pair : in.Pairs())
    {
        pairs.emplace_back(pair.key, pair.value);
    }
    // Values lose their outer blanks on the way back.
    EXPECT_EQ(pairs, (Pairs{{"name", "Dart"},
                            {"flag", ""},
                            {"quoted", "padded"},
                            {"rect", "-1,2,300,4"},
                            {"cost", "12.5000"}}));
    ASSERT_TRUE(in.Load(path_, "next"));
    EXPECT_EQ(in.GetString("a"), "1");
}

TEST_F(GIniSectionTest, ListSectionsInFileOrder)
{
    WriteFile(path_, "[first]\na=1\r\n[second]  \r\n x\n[]\n[\n[third]");
    GIniSection ini;
    ini.ListSections(path_);
    // An empty pair of brackets and a bracket that is never closed are both listed under an empty
    // name, so the count matches the header lines. The indented x is no header, and the last
    // header needs no line end.
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"first", "second", "", "", "third"}));
    // A file that can't be opened must also clear the names left from the earlier listing.
    ini.ListSections(dir_ / "missing.ini");
    EXPECT_TRUE(ini.SectionNames().empty());
}

TEST_F(GIniSectionTest, RandomValueComesFromTheRuntimeGenerator)
{
    GIniSection ini;
    // With no pairs there is nothing to choose from, and the result is an empty text.
    EXPECT_EQ(ini.GetRandomValue(), "");
    ini.AddValue("a", "1");
    ini.AddValue("b", "2");
    ini.AddValue("c", "3");
    // The same seed is set twice: the first number is drawn here for the comparison, and then
    // GetRandomValue must draw that number itself. Its remainder after division by the 3 pairs is
    // the index expected below.
    platform::SeedRuntimeRandom(5);
    int next = platform::RuntimeRandom();
    platform::SeedRuntimeRandom(5);
    EXPECT_EQ(ini.GetRandomValue(), ini.Pairs()[static_cast<std::size_t>(next) % 3].value);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
    {
        seen.insert(ini.GetRandomValue());
    }
    // After 200 draws each of the three values must have turned up, which rules out a choice that
    // never reaches the first or last pair.
    EXPECT_EQ(seen, (std::set<std::string>{"1", "2", "3"}));
}

TEST_F(GIniSectionTest, HostileTextIsCutNotTrusted)
{
    // Overlong lines are cut at 2047 characters, keys at 255, and NUL bytes end a line.
    std::string longValue(5000, 'v');
    std::string longKey(400, 'k');
    // The length of 10 is given because a string made from a plain literal would end at the NUL
    // and lose the rest of the line.
    std::string text = "[s]\nlong = " + longValue + "\n" + longKey + " = 1\n" +
                       std::string("nul = a\0b\n", 10) + "after = ok\n";
    WriteFile(path_, text);
    GIniSection ini;
    ASSERT_TRUE(ini.Load(path_, "s"));
    // The cut applies to the whole line: "long = " takes 7 of the 2047 characters, which leaves
    // 2040 for the value.
    EXPECT_EQ(ini.GetString("long"), std::string(2047 - 7, 'v'));
    EXPECT_EQ(ini.GetString(std::string(255, 'k')), "1");
    EXPECT_EQ(ini.GetString("nul"), "a");
    // The text behind a NUL is lost only up to the line feed, so the next line is read as usual.
    EXPECT_EQ(ini.GetString("after"), "ok");

    // Truncated and binary files read what they hold and no more.
    WriteFile(path_, "[s]\na = 1\nb = \"unterminated");
    ASSERT_TRUE(ini.Load(path_, "s"));
    EXPECT_EQ(ini.GetString("b"), "unterminated");
    std::string binary;
    for (int i = 0; i < 4096; ++i)
    {
        // The factor is odd, so every 256 steps run through all 256 byte values, NUL, line feeds
        // and brackets among them, in an order that is the same on each run.
        binary += static_cast<char>((i * 7919) & 0xff);
    }
    WriteFile(path_, "[s]\n" + binary);
    ini.Load(path_, "s");
    // What the noise holds doesn't matter; these checks are the rules that each pair must keep,
    // whatever the input.
    for (const auto& pair : ini.Pairs())
    {
        EXPECT_FALSE(pair.key.empty());
        EXPECT_LE(pair.key.size(), 255u);
        EXPECT_EQ(pair.key.find('\0'), std::string::npos);
    }
}
} // namespace

namespace
{
// Where a key was read, as the warnings name it.
struct LineCase
{
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    // The line of the key, or of the section header when the key is missing; 0 without the
    // section.
    std::int32_t line;
};

class GIniSectionLineTest : public ::testing::TestWithParam<LineCase>
{
protected:
    TempDir dir_;
    std::string path_ = dir_ / "lines.ini";
};

TEST_P(GIniSectionLineTest, PairsKeepTheLineTheyWereReadFrom)
{
    const LineCase& c = GetParam();
    WriteFile(path_, c.text);
    GIniSection ini;
    // The result is not checked because one case asks for a section that is not in the file. The
    // position must still name the file and the section then.
    ini.Load(path_, c.section);
    GConfigPosition where = ini.PositionOfKey(c.key);
    EXPECT_EQ(where.file, path_);
    EXPECT_EQ(where.section, c.section);
    EXPECT_EQ(where.line, c.line);
}

const LineCase kLineCases[] = {
    {"HeaderOnTheFirstLine", "[a]\nx = 1\n", "a", "missing", 1},
    {"FirstPairAfterTheHeader", "[a]\nx = 1\n", "a", "x", 2},
    {"MiddleLineAfterBlanksAndComments", "[a]\n\n   \n// off = 1\n; note\nx = 1\ny = 2\nz = 3\n",
     "a", "y", 7},
    {"LastLineWithoutLineEnd", "[a]\nx = 1\ny = 2", "a", "y", 3},
    {"CarriageReturnLineEnds", "[a]\r\nx = 1\r\ny = 2\r\n", "a", "y", 3},
    {"LoneCarriageReturnEndsNoLine", "[a]\nx = 1\ry = 2\nz = 3\n", "a", "z", 3},
    {"LaterSectionOfAMultiSectionFile", "[a]\nx = 1\n[b]\n\ny = 2\n", "b", "y", 5},
    {"SectionEnteredAgainCountsTheWholeFile", "[a]\nx = 1\n[b]\ny = 2\n[a]\nw = 4", "a", "w", 6},
    {"MissingKeyNamesTheFirstHeader", "[b]\n[a]\nx = 1\n[b]\n[a]\nw = 4\n", "a", "v", 2},
    {"OverLongLineIsStillOneLine", "[a]\n" + std::string(3000, 'k') + "\nx = 1\n", "a", "x", 3},
    {"RepeatedKeyNamesItsFirstLine", "[a]\nx = 1\nx = 2\n", "a", "x", 2},
    {"MissingSectionHasNoLine", "[a]\nx = 1\n", "zz", "x", 0},
};

// The name of a case becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Lines, GIniSectionLineTest, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info)
                         { return std::string(info.param.name); });

TEST_F(GIniSectionTest, PairsAddedByCodeHaveNoLine)
{
    WriteFile(path_, "[a]\nx = 1\n");
    GIniSection ini;
    ini.Load(path_, "a");
    ini.AddValue("y", "2");
    ASSERT_EQ(ini.Pairs().size(), 2u);
    EXPECT_EQ(ini.Pairs()[0].line, 2);
    // A line of 0 means that there is none to name, and FormatConfigWarning then leaves the number
    // out.
    EXPECT_EQ(ini.Pairs()[1].line, 0);
    EXPECT_EQ(ini.PositionOf(ini.Pairs()[1]).line, 0);
    EXPECT_EQ(ini.SectionLine(), 1);
}
} // namespace
