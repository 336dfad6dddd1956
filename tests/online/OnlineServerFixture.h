#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "ServerProcess.h"
#include "app/SIM_Options.h"
#include "app/UserFolderService.h"
#include "engine/SIM_Internet.h"
#include "online/SIM_Server.h"

// Online screens as the game runs them: the game's own server object and transport, the user
// folder of the test's home, and the real veltrane-server on a loopback port.
class OnlineServerFixture : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        UserFolders().UseUserRoot(UserRoot());
        // The options are made once and keep the folder of the case that first asked for
        // them; the screens here save theirs in this case's folder, as the game saves them
        // in the player's.
        keptOptions_.emplace(GetOptions());
        GetOptions() = SIM_Options(UserRoot());
        std::filesystem::create_directories(UserRoot() + "/web");
        server_ = std::make_unique<testsupport::ServerProcess>(home_ / "serverdata");
        ASSERT_GT(server_->port(), 0);
        SIM_Internet& internet = GetInternet();
        ASSERT_TRUE(internet.SetServer("http", "127.0.0.1", server_->port()));
        internet.SetTimeouts(2000, 10000);
        internet.SetUserFolder(UserRoot());
    }
    void TearDown() override
    {
        others_.clear();
        server_.reset();
        GetInternet().SetServer("http", SIM_Internet::kDefaultHost, 80);
        UserFolders().UseUserRoot("");
        if (keptOptions_)
            GetOptions() = std::move(*keptOptions_);
        keptOptions_.reset();
        GuiFixture::TearDown();
    }
    // Another captain on the same server, with a folder and account of its own.
    SIM_Server& Captain(const std::string& name)
    {
        const std::string folder = UserRoot() + "/captains/" + name;
        std::filesystem::create_directories(folder + "/web");
        others_.push_back(std::make_unique<SIM_Server>(GetInternet(), folder));
        SIM_Server& captain = *others_.back();
        captain.WriteUserName(name);
        EXPECT_TRUE(captain.ApplyUserName(name));
        return captain;
    }

    std::unique_ptr<testsupport::ServerProcess> server_;
    std::vector<std::unique_ptr<SIM_Server>> others_;
    std::optional<SIM_Options> keptOptions_;
};
