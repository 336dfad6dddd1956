#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Splits one separated row into fields. Double quotes group text (separators inside them
// do not split) and are dropped unless keep-quotes is set; fields keep their blanks.
class GTokenizer
{
public:
    // Copies the row (up to a NUL byte, as the rows are texts) and starts at its beginning.
    void Init(std::string_view text, char separator = ',');
    // With it on the double quotes stay in the fields (they still group). Off by default.
    void SetKeepQuotes(bool keep) { keepQuotes_ = keep; }

    // The next field; "" for every call after the last field. The text stays valid until
    // the next call.
    const std::string& NextToken();
    // The next field without trailing blanks.
    std::string NextString();
    int NextInt();
    float NextFloat();
    // Lets go of the row and the field; afterwards the tokenizer reads as an empty row that
    // has been read.
    void Free();

    // Callers that walk a whole row stop once the position has reached the length.
    std::int32_t Position() const { return position_; }
    std::int32_t Length() const { return static_cast<std::int32_t>(text_.size()); }
    bool AtEnd() const { return position_ >= Length(); }

private:
    std::int32_t position_ = 0;
    std::string text_;
    std::string token_;
    char separator_ = ',';
    bool keepQuotes_ = false;
};
