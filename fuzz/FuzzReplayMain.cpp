// A small stand-in for libFuzzer's driver, so the fuzz targets also build with GCC in the
// sanitizer tree and CI runs them without a third full build: every seed input first, then
// a fixed number of mutations of them from a fixed seed. It finds less than coverage-guided
// fuzzing (cmake -DVELTRANE_FUZZ=ON under clang) but replays the same inputs on every run.
//   <target> [-runs=N] [-seed=S] [-max_len=N] [-dict=FILE] <corpus folder or file>...
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace
{
using Bytes = std::vector<uint8_t>;

void Run(const Bytes& input)
{
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

void ReadSeeds(const std::filesystem::path& path, std::vector<Bytes>& seeds)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec))
        {
            if (entry.is_regular_file())
            {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end()); // the same order on every machine
        for (const auto& file : files)
        {
            ReadSeeds(file, seeds);
        }
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (in)
    {
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
}

// A dictionary in libFuzzer's form: one entry a line, name="text" or "text", with \\, \" and
// \xNN escapes; blank lines and lines beginning with # are skipped.
void ReadDictionary(const std::filesystem::path& path, std::vector<Bytes>& entries)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        const std::size_t open = line.find('"');
        const std::size_t close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open)
            continue;
        Bytes entry;
        uint8_t byte = 0;
        for (std::size_t i = open + 1; i < close; ++i)
        {
            if (line[i] == '\\' && i + 1 < close && (line[i + 1] == '\\' || line[i + 1] == '"'))
            {
                entry.push_back(static_cast<uint8_t>(line[++i]));
            }
            else if (line[i] == '\\' && i + 3 < close && line[i + 1] == 'x' &&
                     std::from_chars(line.data() + i + 2, line.data() + i + 4, byte, 16).ptr ==
                         line.data() + i + 4)
            {
                entry.push_back(byte);
                i += 3;
            }
            else
            {
                entry.push_back(static_cast<uint8_t>(line[i]));
            }
        }
        if (!entry.empty())
            entries.push_back(std::move(entry));
    }
}

// One of the usual blind mutations: flip bits, overwrite, insert, erase, duplicate a run,
// splice in another seed, or put in a byte that parsers treat specially; with a dictionary,
// also put in one of its entries.
Bytes Mutate(const std::vector<Bytes>& seeds, const std::vector<Bytes>& dictionary,
             std::mt19937& rng, std::size_t maxLength)
{
    auto pick = [&](std::size_t bound) { return bound == 0 ? 0 : rng() % bound; };
    Bytes out = seeds.empty() ? Bytes{} : seeds[pick(seeds.size())];
    static const uint8_t kSpecial[] = {0, 0xFF, '\n', '\r', '=', '[', ']', ',', '"', '-', '9'};
    const int edits = 1 + static_cast<int>(pick(8));
    // Without a dictionary the draws are those of the driver before it read any.
    const std::size_t kinds = dictionary.empty() ? 7 : 8;
    for (int e = 0; e < edits; ++e)
    {
        switch (pick(kinds))
        {
        case 7:
        {
            const Bytes& entry = dictionary[pick(dictionary.size())];
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(pick(out.size() + 1)),
                       entry.begin(), entry.end());
            break;
        }
        case 0:
            if (!out.empty())
                out[pick(out.size())] ^= static_cast<uint8_t>(1u << pick(8));
            break;
        case 1:
            if (!out.empty())
                out[pick(out.size())] = static_cast<uint8_t>(rng());
            break;
        case 2:
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(pick(out.size() + 1)),
                       static_cast<uint8_t>(rng()));
            break;
        case 3:
            if (!out.empty())
            {
                const std::size_t at = pick(out.size());
                const std::size_t count = 1 + pick(std::min<std::size_t>(out.size() - at, 16));
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(at),
                          out.begin() + static_cast<std::ptrdiff_t>(at + count));
            }
            break;
        case 4:
            if (!out.empty())
            {
                const std::size_t at = pick(out.size());
                const std::size_t count = 1 + pick(std::min<std::size_t>(out.size() - at, 32));
                Bytes run(out.begin() + static_cast<std::ptrdiff_t>(at),
                          out.begin() + static_cast<std::ptrdiff_t>(at + count));
                out.insert(out.begin() + static_cast<std::ptrdiff_t>(pick(out.size() + 1)),
                           run.begin(), run.end());
            }
            break;
        case 5:
            if (!seeds.empty())
            {
                const Bytes& other = seeds[pick(seeds.size())];
                const std::size_t from = pick(other.size() + 1);
                out.resize(pick(out.size() + 1));
                out.insert(out.end(), other.begin() + static_cast<std::ptrdiff_t>(from),
                           other.end());
            }
            break;
        default:
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(pick(out.size() + 1)),
                       kSpecial[pick(sizeof kSpecial)]);
            break;
        }
    }
    if (out.size() > maxLength)
    {
        out.resize(maxLength);
    }
    return out;
}
} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
    {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    long runs = 1000;
    unsigned seed = 1;
    std::size_t maxLength = 1 << 16;
    std::vector<Bytes> seeds;
    std::vector<Bytes> dictionary;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg.rfind("-runs=", 0) == 0)
            runs = std::atol(arg.c_str() + 6);
        else if (arg.rfind("-seed=", 0) == 0)
            seed = static_cast<unsigned>(std::atol(arg.c_str() + 6));
        else if (arg.rfind("-max_len=", 0) == 0)
            maxLength = static_cast<std::size_t>(std::atol(arg.c_str() + 9));
        else if (arg.rfind("-dict=", 0) == 0)
            ReadDictionary(arg.substr(6), dictionary);
        else if (arg.rfind("-", 0) == 0)
            continue; // libFuzzer flags this driver has no use for
        else
            ReadSeeds(arg, seeds);
    }
    Run({});
    for (const Bytes& input : seeds)
    {
        Run(input);
    }
    std::mt19937 rng(seed);
    for (long i = 0; i < runs; ++i)
    {
        Run(Mutate(seeds, dictionary, rng, maxLength));
    }
    std::printf("Done %ld runs (%zu seed inputs, %zu dictionary entries, seed %u)\n", runs,
                seeds.size(), dictionary.size(), seed);
    return 0;
}
