// String-table loading, lookup and placeholder replacement on arbitrary files.
#include "FuzzSupport.h"

#include "engine/GHashTable.h"
#include "engine/StringTable.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = WriteFuzzInput(data, size);

    GHashTable table;
    table.LoadSection(path, false);
    table.LoadSection(path, true);

    // Look up every key-like piece of the input; values never exceed their limit.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find_first_of("=\n", start);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        std::string_view key = text.substr(start, end - start);
        if (!key.empty())
        {
            if (table.Lookup(key).size() > GHashTable::kMaxValueLength)
            {
                std::abort();
            }
        }
        start = end + 1;
    }

    // Placeholder replacement with a replacement that holds the token must end.
    std::string message(text.substr(0, 4096));
    std::string token(text.substr(0, size % 5));
    std::string replacement = token + "x" + token;
    ReplaceTextToken(token, replacement, message);
    return 0;
}
