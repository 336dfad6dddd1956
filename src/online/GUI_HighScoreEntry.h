#pragma once
#include <cstdint>
#include <string>

#include "gui/GUI_WindowBase.h"

// One row of the survival score table: rank, name, score with thousands separators and the
// detail. The player's own row is tinted blue when its name is the stored user name exactly.
class GUI_HighScoreEntry : public GUI_WindowBase
{
public:
    GUI_HighScoreEntry(int rank, const std::string& name, int score, const std::string& detail,
                       const std::string& userName);

    void Draw() override;

    std::string name;
    std::string scoreText;
    std::string detail;
    std::string rankText;
    bool highlighted = false;
    std::uint32_t textColour = 0xFFFFFFFFu;
};
