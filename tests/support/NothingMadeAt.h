#pragma once
// For the cases that run before the player's folders are made, when "" + "/name" would be a
// path at the filesystem's root. Header-only.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace testsupport
{
// Runs the action and expects it to have made none of the paths that were absent before;
// whatever it made anyway is removed. Only a suite run as root could make them, so the log
// lines and the state the caller checks beside this are what make such a test bite.
inline void ExpectNothingMadeAt(const std::vector<std::string>& paths,
                                const std::function<void()>& action)
{
    std::vector<bool> thereBefore;
    for (const std::string& path : paths)
        thereBefore.push_back(std::filesystem::exists(path));
    action();
    for (std::size_t i = 0; i < paths.size(); ++i)
    {
        if (thereBefore[i])
            continue;
        EXPECT_FALSE(std::filesystem::exists(paths[i])) << paths[i];
        std::error_code ignored;
        std::filesystem::remove_all(paths[i], ignored);
    }
}
} // namespace testsupport
