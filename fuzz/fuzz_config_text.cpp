// Config-text reader, writer and section lister on arbitrary file contents.
#include "FuzzSupport.h"

#include "engine/GIniSection.h"

#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = WriteFuzzInput(data, size);

    GIniSection lister;
    lister.ListSections(path);
    // Every listed section loads, plus one name that a file may or may not hold.
    std::vector<std::string> names = lister.SectionNames();
    names.push_back("ship");
    if (names.size() > 8)
    {
        names.resize(8);
    }
    for (const std::string& name : names)
    {
        GIniSection ini;
        bool found = ini.Load(path, name);
        if (found != !ini.Pairs().empty())
        {
            std::abort();
        }
        std::string key, value;
        while (ini.NextPair(key, value))
        {
            if (key.empty() || key[0] == '/' || key.size() > GIniSection::kMaxKeyLength ||
                value.size() > GIniSection::kMaxLineLength)
            {
                std::abort();
            }
            ini.GetInt(key);
            ini.GetFloat(key, 1.0f);
        }
        ini.GetRandomValue();

        std::ostringstream out;
        ini.Write(out);
        (void)out.str();
    }
    return 0;
}
