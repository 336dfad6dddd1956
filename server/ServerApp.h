#pragma once
#include "ServerStore.h"

#include <cstdint>
#include <string>

namespace httplib
{
class Server;
}

namespace vserver
{
struct ServerSettings
{
    std::string dataFolder;
    std::uint32_t survivalKey = 0;
    // Where a request log of raw paths goes (account ids blanked); empty for none.
    std::string traceFile;
};

// The game's web service: the scripts under /veltrane/server/, the two uploads and the
// challenge and thumbnail files, all kept in the store.
class ServerApp
{
public:
    ServerApp(ServerStore& store, ServerSettings settings);
    void Install(httplib::Server& server);
    // Loads the seed folder into an empty store; false when something in it was unusable.
    bool Seed(const std::string& seedFolder);

private:
    ServerStore& store_;
    ServerSettings settings_;
};
} // namespace vserver
