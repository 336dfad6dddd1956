#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/SIM_CampaignFacilityType.h"
#include "frontend/GUI_TitleBackdrop.h"
#include "render/GUI_Ship.h"

// Every file that the game's code or its shipped data names is in the repository. The names
// are walked as written: the string literals of src/ (comments left out) and the words of the
// text files under data/ and campaign/ that end in a file extension the game reads.
namespace
{
namespace fs = std::filesystem;

// Named and absent on purpose, each with why the game does without it.
const std::map<std::string, std::string> kAbsentOnPurpose = {
    {"data/dlc.txt", "no content packs are for sale: without the list the bar stays empty"},
    {"storeversion.txt", "its presence marks a store build, which this one is not"},
    {"campaign/data/campaign.txt", "the single-map fallback, read only when campaign/data/maps "
                                   "holds no map"},
    {"ship.dds", "the sprite a hull carries until its file is read, which always names one"},
};

// Files of the player's folders and of the game's server, which the game writes or fetches:
// no install ships them.
const std::set<std::string> kWrittenByTheGame = {
    "camp_chall.txt", "camp_ui.txt",    "errors.txt",    "highscores.txt",
    "messages.txt",   "myscenario.txt", "opponents.ini", "prefs.ini",
    "progress.txt",   "sc.dat",         "unl.dat",
};

// Pieces the code joins into a name; the joined names are checked below.
const std::set<std::string> kNamePieces = {"1024.bmp", "2048.bmp"};

const std::regex kFileName(
    R"([A-Za-z0-9_ ./\-]+\.(dds|png|jpg|jpeg|bmp|tga|ogg|wav|fx|txt|ini|csv|pdf|dat|pkg))",
    std::regex::icase);
const std::regex kDataWord(
    R"([A-Za-z0-9_./\-]+\.(dds|png|jpg|jpeg|bmp|tga|ogg|wav|fx|txt|ini|csv|pdf|dat|pkg)\b)",
    std::regex::icase);

std::string TextOfFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The string literals of a C++ source, its comments and character literals skipped.
std::vector<std::string> CppStringLiterals(const std::string& source)
{
    std::vector<std::string> literals;
    std::size_t i = 0;
    while (i < source.size())
    {
        if (source.compare(i, 2, "//") == 0)
        {
            i = source.find('\n', i);
        }
        else if (source.compare(i, 2, "/*") == 0)
        {
            i = source.find("*/", i + 2);
            i = i == std::string::npos ? i : i + 2;
        }
        else if (source[i] == '"' || source[i] == '\'')
        {
            const char quote = source[i];
            std::string text;
            ++i;
            while (i < source.size() && source[i] != quote)
            {
                if (source[i] == '\\')
                    ++i;
                if (i < source.size())
                    text += source[i];
                ++i;
            }
            if (quote == '"')
                literals.push_back(text);
            ++i;
        }
        else
        {
            ++i;
        }
    }
    return literals;
}

std::string LowerExtension(const std::string& name)
{
    std::string extension = name.substr(name.rfind('.') + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::set<std::string> FileNamesUnder(const std::vector<fs::path>& folders)
{
    std::set<std::string> names;
    for (const fs::path& folder : folders)
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                names.insert(entry.path().filename().string());
    return names;
}

class NamedFiles : public ::testing::Test
{
protected:
    // Names and the files that name them.
    std::map<std::string, std::set<std::string>> named_;
    // Names that point nowhere, with the files that name them.
    std::map<std::string, std::set<std::string>> missing_;

    void SetUp() override
    {
        for (const auto& entry : fs::recursive_directory_iterator("src"))
        {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            for (const std::string& literal : CppStringLiterals(TextOfFile(entry.path())))
            {
                if (!std::regex_match(literal, kFileName))
                    continue;
                // Folders and suffixes of joined names, and files of the player's folder.
                if (literal[0] == '/' || literal[0] == '.' || literal[0] == '_')
                    continue;
                // Among names, a blank stands only in paths and documents; elsewhere the
                // literal is a message that mentions a file.
                if (literal.find(' ') != std::string::npos && !IsInstallPath(literal) &&
                    LowerExtension(literal) != "pdf")
                    continue;
                named_[literal].insert(entry.path().string());
            }
        }
        for (const char* top : {"data", "campaign"})
        {
            for (const auto& entry : fs::recursive_directory_iterator(top))
            {
                const std::string extension = LowerExtension(entry.path().string());
                if (!entry.is_regular_file() ||
                    (extension != "txt" && extension != "ini" && extension != "csv" &&
                     extension != "fx" && extension != "pkg"))
                    continue;
                const std::string text = TextOfFile(entry.path());
                for (auto word = std::sregex_iterator(text.begin(), text.end(), kDataWord);
                     word != std::sregex_iterator(); ++word)
                    named_[word->str()].insert(entry.path().string());
            }
        }

        const std::set<std::string> pictures = FileNamesUnder({"data/bitmaps"});
        const std::set<std::string> anyFile = FileNamesUnder({"data", "campaign"});
        for (const auto& [name, namers] : named_)
        {
            if (kAbsentOnPurpose.count(name) != 0 || kWrittenByTheGame.count(name) != 0 ||
                kNamePieces.count(name) != 0)
                continue;
            if (!IsShipped(name, pictures, anyFile))
                missing_[name] = namers;
        }
    }

    static bool IsInstallPath(const std::string& name)
    {
        return name.rfind("data/", 0) == 0 || name.rfind("campaign/", 0) == 0;
    }

    // Where the game looks for a name: a path from the install folder as written; a bare
    // picture anywhere below data/bitmaps (the texture folders are scanned), a bare sound in
    // the music folder (music is played by name), a bare shader in data/shaders, any other
    // bare name in the install folder or below data/ or campaign/ (the reader adds a folder).
    static bool IsShipped(const std::string& name, const std::set<std::string>& pictures,
                          const std::set<std::string>& anyFile)
    {
        if (name.find('/') != std::string::npos)
            return !IsInstallPath(name) || fs::exists(name);
        const std::string extension = LowerExtension(name);
        if (extension == "dds" || extension == "png" || extension == "jpg" || extension == "jpeg" ||
            extension == "bmp" || extension == "tga")
            return pictures.count(name) != 0;
        if (extension == "ogg" || extension == "wav")
            return fs::exists("data/sounds/music/" + name);
        if (extension == "fx")
            return fs::exists("data/shaders/" + name);
        return fs::exists(name) || anyFile.count(name) != 0;
    }
};

std::string ListedNames(const std::map<std::string, std::set<std::string>>& names)
{
    std::string list;
    for (const auto& [name, namers] : names)
    {
        list += "\n  " + name + ", named in " + *namers.begin();
        if (namers.size() > 1)
            list += " and " + std::to_string(namers.size() - 1) + " more";
    }
    return list;
}

} // namespace

TEST_F(NamedFiles, EveryNamedFileIsShipped)
{
    // The walk finds the names it is meant to find.
    ASSERT_GT(named_.count("data/strings.ini"), 0u);
    ASSERT_GT(named_.count("hexpattern.dds"), 0u);
    ASSERT_GT(named_.count("data/sounds/weapon_laser.ogg"), 0u);
    ASSERT_GT(named_.count("VLT Manual.pdf"), 0u);
    EXPECT_TRUE(missing_.empty()) << "Named and not shipped:" << ListedNames(missing_);
}

TEST_F(NamedFiles, TheListsOfExceptionsAreCurrent)
{
    for (const auto& [name, reason] : kAbsentOnPurpose)
    {
        EXPECT_GT(named_.count(name), 0u) << name << " is no longer named: drop it here";
        EXPECT_FALSE(fs::exists(name) || FileNamesUnder({"data/bitmaps"}).count(name) != 0)
            << name << " is shipped now: drop it here (" << reason << ")";
    }
    for (const std::string& name : kWrittenByTheGame)
        EXPECT_GT(named_.count(name), 0u) << name << " is no longer named: drop it here";
    for (const std::string& name : kNamePieces)
        EXPECT_GT(named_.count(name), 0u) << name << " is no longer named: drop it here";
}

// Names the code joins from pieces.
TEST(NamedFilesJoined, TitlePicturesAreShipped)
{
    for (const int width : {1024, 1280, 2048})
        for (const bool campaign : {false, true})
        {
            const std::string name = GUI_TitleBackdrop::PictureFor(width, campaign);
            EXPECT_TRUE(FileNamesUnder({"data/bitmaps"}).count(name) != 0) << name;
        }
}

TEST(NamedFilesJoined, NumberedSoundsAreShipped)
{
    // The battle's explosion sounds (a name and a variant number) and the drydock's repair
    // noises; the counts are those the code draws from.
    std::vector<std::pair<std::string, int>> numbered = {
        {"campaign/data/sounds/campaign_repair_snd", 6},
    };
    for (const GUI_Ship::ExplosionSound& sound : GUI_Ship::kExplosionSounds)
        numbered.emplace_back(std::string("data/sounds/") + sound.stem, sound.variants);
    for (const auto& [stem, count] : numbered)
        for (int number = 1; number <= count; ++number)
        {
            const std::string name = stem + std::to_string(number) + ".ogg";
            EXPECT_TRUE(fs::exists(name)) << name;
        }
}

TEST(NamedFilesJoined, FacilityIconsAreShipped)
{
    SIM_CampaignFacilityType::LoadAll();
    ASSERT_FALSE(SIM_CampaignFacilityType::All().empty());
    for (const auto& type : SIM_CampaignFacilityType::All())
    {
        const std::string name = type->GetIconTexture();
        EXPECT_TRUE(FileNamesUnder({"data/bitmaps"}).count(name) != 0)
            << type->typeName << ": " << name;
    }
    SIM_CampaignFacilityType::ReleaseAll();
}
