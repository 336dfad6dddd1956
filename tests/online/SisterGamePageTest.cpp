// The main menu's banner for the maker's other game leads to a page the game's own server
// serves, on whichever server the game is set to talk to.
#include "OnlineServerFixture.h"
#include "RawConnection.h"
#include "RecordingDesktop.h"

#include "engine/SIM_Internet.h"
#include "frontend/GUI_MainMenu.h"
#include "online/ServerProtocol.h"

#include <string>
#include <vector>

namespace
{
using SisterGamePageTest = OnlineServerFixture;

TEST_F(SisterGamePageTest, TheBannerOpensAPageTheServerServes)
{
    testsupport::RecordingDesktop desktop;
    GUI_MainMenu menu;
    MoveMouse(512, 45);
    PressLeft();
    menu.LeftClick();
    ReleaseLeft();
    menu.Deactivate();
    const std::string server = GetInternet().ServerAddress();
    ASSERT_EQ(desktop.targets,
              std::vector<std::string>{server + "/" + std::string(protocol::kSisterGamePage)});
    const std::string answer = testsupport::RawConnection::Fetch(
        server_->port(), "/" + std::string(protocol::kSisterGamePage));
    EXPECT_EQ(testsupport::RawConnection::Status(answer), 200);
    EXPECT_NE(answer.find("Content-Type: text/html"), std::string::npos) << answer;
    const std::string page = testsupport::RawConnection::Body(answer);
    EXPECT_NE(page.find("<h1>Kelvarra</h1>"), std::string::npos) << page;
    EXPECT_NE(page.find("makers of Veltrane"), std::string::npos) << page;
}
} // namespace
