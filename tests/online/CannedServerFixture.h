#pragma once
// A web server in the test process that answers every request with the canned answer of
// the moment: the hostile answers no server of ours sends, and exact list answers.
#include "TestSupport.h"

#include "engine/SIM_Internet.h"
#include "online/SIM_Server.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

struct CannedAnswer
{
    int status = 200;
    std::string body;
    bool cutOff = false; // announces more than it sends, then hangs up
};

class CannedServerFixture : public testsupport::UserRootFixture
{
protected:
    void SetUp() override
    {
        UserRootFixture::SetUp();
        root_ = home_ / "user";
        fs::create_directories(root_ + "/web/challenges");
        fs::create_directories(root_ + "/web/challengedata");
        auto answer = [this](const httplib::Request& request, httplib::Response& response)
        {
            CannedAnswer canned;
            {
                std::lock_guard lock(mutex_);
                canned = answer_;
                ++requests_;
                targets_.push_back(request.target);
            }
            response.status = canned.status;
            if (!canned.cutOff)
            {
                response.set_content(canned.body, "text/plain");
                return;
            }
            response.set_content_provider(
                canned.body.size() + 4000, "text/plain",
                [body = canned.body](std::size_t, std::size_t, httplib::DataSink& sink)
                {
                    sink.write(body.data(), body.size());
                    return false;
                });
        };
        http_.Get(R"(/veltrane/.*)", answer);
        // One request per connection, so the stop at the end waits for no idle link.
        http_.set_keep_alive_max_count(1);
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(internet_.SetServer("http", "127.0.0.1", port_));
        internet_.SetTimeouts(2000, 5000);
        internet_.SetUserFolder(root_);
        server_ = std::make_unique<SIM_Server>(internet_, root_);
    }
    void TearDown() override
    {
        http_.stop();
        thread_.join();
        UserRootFixture::TearDown();
    }
    void Answer(CannedAnswer answer)
    {
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }
    int Requests()
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::string LastTarget()
    {
        std::lock_guard lock(mutex_);
        return targets_.empty() ? std::string() : targets_.back();
    }
    // Every file under the home but outside the user's web folder, the logs and the options
    // file that the race lookup writes aside.
    std::vector<std::string> StrayFiles()
    {
        std::vector<std::string> stray;
        for (const auto& entry : fs::recursive_directory_iterator(home_.path()))
        {
            const std::string path = entry.path().string();
            if (entry.is_regular_file() && path.find(root_ + "/web/") != 0 &&
                path.find("/debug/") == std::string::npos &&
                entry.path().filename() != "config.txt")
            {
                stray.push_back(path);
            }
        }
        return stray;
    }
    // The temporary answer files left in the web folder.
    int AnswerFiles()
    {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(root_ + "/web"))
        {
            count += entry.path().filename().string().starts_with("tmp") ? 1 : 0;
        }
        return count;
    }

    std::string root_;
    SIM_Internet internet_;
    std::unique_ptr<SIM_Server> server_;
    httplib::Server http_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    CannedAnswer answer_;
    int requests_ = 0;
    std::vector<std::string> targets_;
};
