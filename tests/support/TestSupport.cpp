/*
 * Gives the tests a private world to run in: a temporary home folder, redirected environment
 * variables, a fatal error that throws and a debug log inside that home. HomeFixture saves the
 * environment, points it at the TempDir and installs the throwing handler, and its TearDown undoes
 * this; UserRootFixture adds the user folder and the open log. The environment, the debug log and
 * the hooks belong to the whole process, so a derived fixture has to call the base SetUp and
 * TearDown.
 */
#include "TestSupport.h"

#include "data/SIM_ShipDesign.h"
#include "engine/GDebugLog.h"
#include "game/Game.h"
#include "gui/GameNavigation.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace
{
// Screens under test switch modes through the real frame, as in the running game, whose
// start-up is what installs it there.
const bool kFrameNavigationInstalled = []
{
    NavigationHook().Install(&GetGame());
    return true;
}();
} // namespace

namespace testsupport
{
TempDir::TempDir()
{
    std::random_device device;
    auto base = std::filesystem::temp_directory_path();
    for (;;)
    {
        // create_directory answers false when the folder already exists, so a number that is taken
        // leads to another draw. Other failures throw and do not loop.
        path_ = base / ("veltrane-test-" + std::to_string(device()));
        if (std::filesystem::create_directory(path_))
        {
            break;
        }
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    // A test may have taken rights away from the folder, which would stop remove_all from emptying
    // it. Errors go into ec because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
    {
        std::filesystem::create_directories(parent);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace
{
std::string GetEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

void RestoreEnv(const char* name, const std::string& value)
{
    // GetEnv gives "" for an unset variable, so an empty saved value is put back by unsetting it.
    if (value.empty())
    {
        unsetenv(name);
    }
    else
    {
        setenv(name, value.c_str(), 1);
    }
}
} // namespace

FatalErrorHandler& ThrowingFatalErrorHandler()
{
    class Throwing final : public FatalErrorHandler
    {
    public:
        void OnFatalError(const std::string& message) override { throw FatalErrorRaised(message); }
    };
    static Throwing handler;
    return handler;
}

void HomeFixture::SetUp()
{
    oldHome_ = GetEnv("HOME");
    oldConfig_ = GetEnv("XDG_CONFIG_HOME");
    oldDocs_ = GetEnv("XDG_DOCUMENTS_DIR");
    oldCache_ = GetEnv("XDG_CACHE_HOME");
    setenv("HOME", home_.str().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home_ / ".cache").c_str(), 1);
    std::filesystem::create_directories(home_ / ".cache");
    // UserRoot expects Documents directly below the temporary home, which a value inherited from
    // the caller could contradict.
    unsetenv("XDG_DOCUMENTS_DIR");
    throwOnFatal_.emplace(FatalErrorHook(), ThrowingFatalErrorHandler());
}

void HomeFixture::TearDown()
{
    // The log is closed while its folder still exists: home_ is removed later, when the fixture is
    // destroyed.
    GetDebugLog().Close();
    GetDebugLog().SetUserFolder("");
    throwOnFatal_.reset();
    RestoreEnv("HOME", oldHome_);
    RestoreEnv("XDG_CONFIG_HOME", oldConfig_);
    RestoreEnv("XDG_DOCUMENTS_DIR", oldDocs_);
    RestoreEnv("XDG_CACHE_HOME", oldCache_);
}

std::string HomeFixture::UserRoot() const
{
    return home_.str() + "/Documents/My Games/Veltrane";
}

std::string HomeFixture::ErrorLog() const
{
    return UserRoot() + "/debug/errors.txt";
}

void UserRootFixture::SetUp()
{
    HomeFixture::SetUp();
    std::filesystem::create_directories(UserRoot());
    GetDebugLog().Open(UserRoot());
}

std::string UserRootFixture::DebugLogText() const
{
    return ReadFile(UserRoot() + "/debug/debug.txt");
}

std::vector<std::string> RegisteredDesignNames()
{
    std::vector<std::string> names;
    for (const SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
    {
        names.push_back(design->name);
    }
    return names;
}
} // namespace testsupport
