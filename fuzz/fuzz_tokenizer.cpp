// Row splitting and number reading on arbitrary rows.
#include "engine/GTokenizer.h"
#include "engine/NumberConversion.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    // The first byte picks the separator.
    char separator = (data[0] & 1) ? ';' : ',';
    std::string_view row(reinterpret_cast<const char*>(data + 1), size - 1);

    GTokenizer tokenizer;
    tokenizer.Init(row, separator);
    std::size_t total = 0;
    int fields = 0;
    while (!tokenizer.AtEnd())
    {
        switch (fields++ % 4)
        {
        case 0:
            total += tokenizer.NextToken().size();
            break;
        case 1:
            total += tokenizer.NextString().size();
            break;
        case 2:
            tokenizer.NextInt();
            break;
        default:
            tokenizer.NextFloat();
            break;
        }
        // Every field consumes at least its separator, so the walk always ends.
        if (fields > static_cast<int>(row.size()) + 1 || total > row.size())
        {
            std::abort();
        }
    }
    if (!tokenizer.NextToken().empty())
    {
        std::abort();
    }
    ParseDecimalInt(row);
    ParseDecimalFloat(row);
    return 0;
}
