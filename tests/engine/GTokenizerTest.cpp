/*
 * Checks how GTokenizer cuts a row into fields. Init sets the row and the separator, then each
 * call of NextToken or of a typed reader takes one field, and AtEnd tells when the text is used
 * up. Quotes keep separators inside a field from splitting it. Reading past the end is allowed and
 * gives empty text or 0.
 */
#include "TestSupport.h"

#include "engine/GTokenizer.h"

#include <vector>

namespace
{
// Every field of the row, read the way the game's callers read them.
std::vector<std::string> Fields(const std::string& row, char separator = ',',
                                bool keepQuotes = false)
{
    GTokenizer tokenizer;
    tokenizer.SetKeepQuotes(keepQuotes);
    tokenizer.Init(row, separator);
    std::vector<std::string> fields;
    // The test comes after the read, so an empty row still gives one empty field. A trailing empty
    // field is not collected, because AtEnd is already true once the last separator has been
    // passed.
    do
    {
        fields.push_back(tokenizer.NextToken());
    } while (!tokenizer.AtEnd());
    return fields;
}

using List = std::vector<std::string>;

TEST(GTokenizerTest, SplitsRows)
{
    EXPECT_EQ(Fields("a,b,c"), (List{"a", "b", "c"}));
    EXPECT_EQ(Fields("a,,c"), (List{"a", "", "c"}));
    EXPECT_EQ(Fields(""), (List{""}));
    EXPECT_EQ(Fields(" a , b "), (List{" a ", " b "}));
    EXPECT_EQ(Fields("one;two,three", ';'), (List{"one", "two,three"}));
    EXPECT_EQ(Fields("x,\"a,b\",y"), (List{"x", "a,b", "y"}));
    // Quotes may open and close in the middle of a field and are dropped; the comma between them
    // stays. A quote that is never closed reaches to the end of the row.
    EXPECT_EQ(Fields("pre\"mid,dle\"post,z"), (List{"premid,dlepost", "z"}));
    EXPECT_EQ(Fields("\"never closed,still one"), (List{"never closed,still one"}));
    // A zero byte ends the row, so the ",c" behind it is not read. The length 6 is needed to get
    // that byte into the string at all.
    EXPECT_EQ(Fields(std::string("a,b\0,c", 6)), (List{"a", "b"}));
}

// With keep-quotes on the quotes stay in the fields and still keep separators from splitting.
TEST(GTokenizerTest, KeepQuotesLeavesTheQuotesInTheFields)
{
    // One row with the fields expected when quotes are dropped and when they are kept; the splits
    // fall in the same places both times.
    struct Case
    {
        std::string row;
        List dropped;
        List kept;
    };
    const std::vector<Case> cases = {
        {"x,\"a,b\",y", {"x", "a,b", "y"}, {"x", "\"a,b\"", "y"}},
        {"pre\"mid,dle\"post,z", {"premid,dlepost", "z"}, {"pre\"mid,dle\"post", "z"}},
        {"\"never closed,still one", {"never closed,still one"}, {"\"never closed,still one"}},
        {"\"\",b", {"", "b"}, {"\"\"", "b"}},
        {"plain,row", {"plain", "row"}, {"plain", "row"}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Fields(c.row), c.dropped) << c.row;
        EXPECT_EQ(Fields(c.row, ',', true), c.kept) << c.row;
    }
}

// Free lets go of the row: what follows reads as a row already read to its end.
TEST(GTokenizerTest, AFreedTokenizerGivesOnlyEmptyFields)
{
    GTokenizer tokenizer;
    tokenizer.Init("a,b,c");
    EXPECT_EQ(tokenizer.NextToken(), "a");
    // Freed with "b,c" still unread, which must not turn up in the calls below. A later Init makes
    // the tokenizer usable again.
    tokenizer.Free();
    EXPECT_EQ(tokenizer.Length(), 0);
    EXPECT_TRUE(tokenizer.AtEnd());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(tokenizer.NextToken(), "");
        EXPECT_EQ(tokenizer.NextInt(), 0);
    }
    tokenizer.Init("d,e");
    EXPECT_EQ(tokenizer.NextToken(), "d");
}

TEST(GTokenizerTest, AfterTheLastFieldEveryCallGivesEmpty)
{
    GTokenizer tokenizer;
    tokenizer.Init("a,");
    EXPECT_EQ(tokenizer.NextToken(), "a");
    // True although the empty field after the comma has not been read yet, so AtEnd can't tell
    // "a," from "a".
    EXPECT_TRUE(tokenizer.AtEnd());
    EXPECT_EQ(tokenizer.NextToken(), ""); // the trailing empty field
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(tokenizer.NextToken(), "");
        EXPECT_EQ(tokenizer.NextInt(), 0);
    }
}

TEST(GTokenizerTest, TypedReadersTrimTrailingBlanksOnly)
{
    GTokenizer tokenizer;
    // Numbers skip leading blanks and stop at the first character that doesn't fit: " 7x" gives 7
    // and "-3.5e2 junk" gives -350. An empty field reads as 0. Strings lose only trailing blanks,
    // so " text  " keeps its first one. The row has six fields, and the seventh read gives empty
    // text.
    tokenizer.Init(" 12 , text  ,-3.5e2 junk,, 7x,\t9");
    EXPECT_EQ(tokenizer.NextInt(), 12);
    EXPECT_EQ(tokenizer.NextString(), " text");
    EXPECT_FLOAT_EQ(tokenizer.NextFloat(), -350.0f);
    EXPECT_EQ(tokenizer.NextInt(), 0);
    EXPECT_EQ(tokenizer.NextInt(), 7);
    EXPECT_EQ(tokenizer.NextString(), "\t9");
    EXPECT_EQ(tokenizer.NextString(), "");
}
} // namespace
