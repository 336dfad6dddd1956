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
    // One listed section (the input's first byte picks which) and one name that a file
    // may or may not hold: each load reads the whole file again, so more would mostly
    // repeat the same work.
    std::vector<std::string> names;
    const std::vector<std::string>& listed = lister.SectionNames();
    if (!listed.empty())
    {
        names.push_back(listed[size == 0 ? 0 : data[0] % listed.size()]);
    }
    names.push_back("ship");
    for (const std::string& name : names)
    {
        GIniSection ini;
        bool found = ini.Load(path, name);
        if (found != !ini.Pairs().empty())
        {
            std::abort();
        }
        for (const GIniSection::Pair& pair : ini.Pairs())
        {
            if (pair.key.empty() || pair.key[0] == '/' ||
                pair.key.size() > GIniSection::kMaxKeyLength ||
                pair.value.size() > GIniSection::kMaxLineLength)
            {
                std::abort();
            }
            ini.GetInt(pair.key);
            ini.GetFloat(pair.key, 1.0f);
        }
        ini.GetRandomValue();

        std::ostringstream out;
        ini.Write(out);
        (void)out.str();
    }
    return 0;
}
