#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ErrorFunctions.h"

namespace testsupport
{
// A fresh temporary folder, removed again at the end of the test.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Writes bytes to a file, creating its folders.
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// Thrown by the test fatal-error handler instead of ending the process.
struct FatalErrorRaised : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The test fatal-error handler: throws FatalErrorRaised with the message.
FatalErrorHandler& ThrowingFatalErrorHandler();

// The names of the registered ship designs, in the registry's order.
std::vector<std::string> RegisteredDesignNames();

// Points HOME and the XDG folders at a temporary folder and turns FatalError into
// FatalErrorRaised for the lifetime of the fixture.
class HomeFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    std::string UserRoot() const;
    std::string ErrorLog() const;
    TempDir home_;

private:
    std::optional<ScopedHook<FatalErrorHandler>> throwOnFatal_;
    std::string oldHome_, oldConfig_, oldDocs_, oldCache_;
};

// What most fixtures start from: the temp home, the game's user root made in it and the debug
// log open there.
class UserRootFixture : public HomeFixture
{
protected:
    void SetUp() override;
    // What has been written to debug.txt so far.
    std::string DebugLogText() const;
};
} // namespace testsupport

// Runs a statement that must end in FatalError and gives the message.
#define EXPECT_FATAL(statement, expectedSubstring)                                                 \
    do                                                                                             \
    {                                                                                              \
        ScopedHook<FatalErrorHandler> throwOnFatal(FatalErrorHook(),                               \
                                                   testsupport::ThrowingFatalErrorHandler());      \
        try                                                                                        \
        {                                                                                          \
            statement;                                                                             \
            ADD_FAILURE() << "expected a fatal error";                                             \
        }                                                                                          \
        catch (const testsupport::FatalErrorRaised& raised)                                        \
        {                                                                                          \
            EXPECT_NE(std::string(raised.what()).find(expectedSubstring), std::string::npos)       \
                << raised.what();                                                                  \
        }                                                                                          \
    } while (0)
