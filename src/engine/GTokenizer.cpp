/*
 * Walks a private copy of one row and hands out a field per call. The typed readers all go through
 * NextToken, so each uses up one field whatever type is asked for, and they can be mixed freely
 * along a row.
 */
#include "engine/GTokenizer.h"

#include "engine/NumberConversion.h"
#include "engine/TextFunctions.h"

#include <limits>

void GTokenizer::Init(std::string_view text, char separator)
{
    std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
    {
        text = text.substr(0, nul);
    }
    // Positions are 32-bit; rows never come close, but a hostile one must not wrap.
    constexpr std::size_t kMaxRow = std::numeric_limits<std::int32_t>::max() - 1;
    text_.assign(text.substr(0, kMaxRow));
    token_.clear();
    // No field is longer than the row, so appending characters never has to reallocate.
    token_.reserve(text_.size());
    separator_ = separator;
    position_ = 0;
}

const std::string& GTokenizer::NextToken()
{
    token_.clear();
    const std::int32_t length = Length();
    // Greater, not equal: after "a," the position equals the length and one empty field is still
    // to be read, though AtEnd is already true.
    if (position_ > length)
    {
        return token_;
    }
    bool inQuotes = false;
    while (position_ < length)
    {
        char c = text_[static_cast<std::size_t>(position_)];
        if (c == '"')
        {
            // Each quote just flips the state, so a doubled quote is no escape, and without a
            // closing quote the rest of the row is one field.
            inQuotes = !inQuotes;
            if (keepQuotes_)
            {
                token_ += c;
            }
        }
        else if (!inQuotes && c == separator_)
        {
            ++position_;
            return token_;
        }
        else
        {
            token_ += c;
        }
        ++position_;
    }
    // Past the end: every further call gives "".
    position_ = length + 1;
    return token_;
}

std::string GTokenizer::NextString()
{
    return MakeTrimmedString(NextToken());
}

int GTokenizer::NextInt()
{
    return ParseDecimalInt(NextString());
}

float GTokenizer::NextFloat()
{
    return ParseDecimalFloat(NextString());
}

void GTokenizer::Free()
{
    text_.clear();
    text_.shrink_to_fit();
    token_.clear();
    token_.shrink_to_fit();
    position_ = 0;
}
