#pragma once
#include "StarterDataSupport.h"
#include "TestSupport.h"

#include <filesystem>
#include <memory>
#include <string>

// Battle tests run from the repository (the install folder) with the shipped data loaded and
// a user folder of their own.
class StarterDataTestBase : public testsupport::HomeFixture
{
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        oldCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(VELTRANE_SOURCE_DIR);
        data_ = std::make_unique<testsupport::StarterData>(UserRoot());
    }
    void TearDown() override
    {
        data_.reset();
        std::filesystem::current_path(oldCwd_);
        HomeFixture::TearDown();
    }

    std::unique_ptr<testsupport::StarterData> data_;

private:
    std::filesystem::path oldCwd_;
};
