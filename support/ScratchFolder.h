#pragma once
// A tool's scratch folder: made anew under the temporary folder with mkdtemp, so no file or
// folder of another program (or another run) that happens to bear a fixed name is ever taken
// or removed, and removed with all it holds when the tool ends, whether it ran or refused to.
// A fatal error ends the process without unwinding, so the folder also answers the fatal-error
// hook while it exists. Header-only, for the tools.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/ErrorFunctions.h"
#include "engine/GHook.h"

namespace toolsupport
{
class ScratchFolder final : public FatalErrorHandler
{
public:
    // "<temporary folder>/<prefix>XXXXXX"; Path() is empty when it could not be made.
    explicit ScratchFolder(const std::string& prefix)
    {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / (prefix + "XXXXXX")).string();
        if (!ec && ::mkdtemp(pattern.data()) != nullptr)
        {
            path_ = pattern;
        }
        previous_ = FatalErrorHook().Install(this);
    }
    ~ScratchFolder() override
    {
        FatalErrorHook().Install(previous_);
        Remove();
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }

    void OnFatalError(const std::string& message) override
    {
        Remove();
        if (previous_ != nullptr)
        {
            previous_->OnFatalError(message);
        }
    }

private:
    void Remove()
    {
        if (!path_.empty())
        {
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
            path_.clear();
        }
    }

    std::string path_;
    FatalErrorHandler* previous_ = nullptr;
};
} // namespace toolsupport
