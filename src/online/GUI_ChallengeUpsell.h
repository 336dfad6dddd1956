#pragma once
#include <string>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;

// The small modal offer a challenge opens when it needs a content pack that is not
// installed: a text and one button that opens the pack's page, which the game's own server
// serves. The page's address is the base from the install data (a path on the configured
// server, or a whole http or https address) with the pack's name as the value of "content";
// a name that is no plain pack name opens nothing.
class GUI_ChallengeUpsell : public GUI_Dialog, public GUI_OneOpen<GUI_ChallengeUpsell>
{
public:
    static constexpr const char* kStoreKey = "CONTENT_STORE_PAGE";

    explicit GUI_ChallengeUpsell(const std::string& packName);

    void Draw() override;

    // The page's address: the base (which must be http or https and carry no query or
    // fragment) and "?content=" with the percent-encoded pack name; empty when the base or the
    // name will not do. A name is 1 to 64 of letters, digits, "_", "." and "-".
    static std::string BuildLink(const std::string& base, const std::string& packName);
    static bool IsPackName(const std::string& packName);
    // The page for the pack on the server the game talks to: the base read from the install
    // data, as an address on that server, with the pack's name.
    static std::string PageLink(const std::string& packName);

    // The button: hands the page to the desktop and closes the offer at the end of the frame;
    // when nothing on the desktop can show the page, a message says so afterwards.
    void VisitPage();

    std::string text;
    std::string packName;
    GUI_Interlace interlace;
    GUI_ButtonText* button = nullptr;
};

// Closes an open offer and opens a new one for the pack.
GUI_ChallengeUpsell* OpenChallengeUpsell(const std::string& packName);
