#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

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
    FatalErrorHandler previousHandler_;
    std::string oldHome_, oldConfig_, oldDocs_, oldCache_;
};
} // namespace testsupport

// Runs a statement that must end in FatalError and gives the message.
#define EXPECT_FATAL(statement, expectedSubstring)                                                 \
    do                                                                                             \
    {                                                                                              \
        auto previousHandler = SetFatalErrorHandler(                                               \
            [](const std::string& message) { throw testsupport::FatalErrorRaised(message); });     \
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
        SetFatalErrorHandler(std::move(previousHandler));                                          \
    } while (0)
