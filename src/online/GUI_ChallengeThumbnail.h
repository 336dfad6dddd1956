#pragma once
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

class SIM_Server;

// The challenge's picture in its details: the thumbnail of the challenge-data folder,
// downloaded when missing. A picture that is missing on the server, or that fails the
// thumbnail check (format, bytes, at most 1024 x 1024), shows as a black square.
class GUI_ChallengeThumbnail : public GUI_WindowBase
{
public:
    void Draw() override;
    // Finds or downloads the thumbnail of the id; call once the rectangle is set.
    void Load(const std::string& challengeId, SIM_Server& server);

    std::string challengeId;
    bool available = false;
    CTexturedSprite sprite;
};
