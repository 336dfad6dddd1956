/*
 * Turns effect text into built GPU programs. LoadFile reads the file and hands it to LoadText,
 * which first sorts the lines into sources per technique without touching GL, then builds each one
 * through GfxProgram::Build. Loading is all or nothing: the first problem sets error and returns
 * null, and programs already built go with the abandoned effect. A loaded effect owns its
 * programs, and SetFloat passes a parameter on to them.
 */
#include "platform/GfxEffect.h"

#include <fstream>
#include <sstream>

namespace platform
{
namespace
{
struct ParsedTechnique
{
    std::string name;
    std::string vertex;
    std::string fragment;
    bool hasFragment = false;
};

std::string RestOfLine(const std::string& line, size_t from)
{
    const size_t start = line.find_first_not_of(" \t", from);
    if (start == std::string::npos)
        return "";
    const size_t end = line.find_last_not_of(" \t\r");
    return line.substr(start, end - start + 1);
}
} // namespace

std::unique_ptr<GfxEffect>
GfxEffect::LoadFile(const std::string& path, std::weak_ptr<GfxDeviceLife> life, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot open " + path;
        return nullptr;
    }
    std::ostringstream text;
    // An empty file leaves an empty string here, which LoadText reports as "no technique".
    text << in.rdbuf();
    return LoadText(text.str(), std::move(life), error);
}

std::unique_ptr<GfxEffect>
GfxEffect::LoadText(const std::string& text, std::weak_ptr<GfxDeviceLife> life, std::string& error)
{
    std::vector<ParsedTechnique> parsed;
    std::string* body = nullptr;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line))
    {
        ++lineNumber;
        const size_t first = line.find_first_not_of(" \t");
        const bool directive = first != std::string::npos && line[first] == '@';
        if (!directive)
        {
            if (body)
                *body += line + "\n";
            continue;
        }
        // If nothing follows the word, the search gives npos and substr clamps the huge count to
        // the end of the line. For "  @vertex x", first is 2 and the search stops at 9, so 9 - 2 -
        // 1 = 6 characters are taken.
        const std::string word =
            line.substr(first + 1, line.find_first_of(" \t\r", first) - first - 1);
        if (word == "technique")
        {
            parsed.push_back({RestOfLine(line, first + 10), "", "", false});
            // body points into an element of parsed, which push_back may have moved; lines before
            // the next body directive are dropped.
            body = nullptr;
        }
        else if (word == "vertex" || word == "fragment")
        {
            if (parsed.empty())
                parsed.push_back({});
            auto& technique = parsed.back();
            if (word == "fragment")
                technique.hasFragment = true;
            body = word == "vertex" ? &technique.vertex : &technique.fragment;
            *body += "#line " + std::to_string(lineNumber + 1) + "\n";
        }
        else
        {
            error = "unknown directive @" + word + " on line " + std::to_string(lineNumber);
            return nullptr;
        }
    }
    if (parsed.empty())
    {
        error = "no technique";
        return nullptr;
    }

    auto effect = std::make_unique<GfxEffect>();
    for (auto& technique : parsed)
    {
        if (!technique.hasFragment)
        {
            error = "technique '" + technique.name + "' has no fragment program";
            return nullptr;
        }
        std::string buildError;
        auto program = GfxProgram::Build(technique.vertex, technique.fragment, life, buildError);
        if (!program)
        {
            error = "technique '" + technique.name + "': " + buildError;
            return nullptr;
        }
        effect->techniques_.push_back({technique.name, std::move(program)});
    }
    return effect;
}

GfxProgram* GfxEffect::FirstValidTechnique() const
{
    for (const auto& technique : techniques_)
        if (technique.program)
            return technique.program.get();
    return nullptr;
}

bool GfxEffect::SetFloat(const std::string& name, float value)
{
    bool found = false;
    // No early exit, since several techniques may declare the same parameter.
    for (auto& technique : techniques_)
        if (technique.program && technique.program->SetFloat(name, value))
            found = true;
    return found;
}
} // namespace platform
