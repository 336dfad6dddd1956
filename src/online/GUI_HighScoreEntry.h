#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gui/GUI_AreaTooltips.h"
#include "gui/GUI_WindowBase.h"

// One row of the survival score table: rank, name, score with thousands separators and the
// detail (the race the score was won with, by its display name). The player's own row is
// tinted blue when its name is the stored user name exactly. The table gives every row one
// size for the race names; a name or race still too wide for its place ends in an ellipsis
// and reads whole in a tooltip over the row.
class GUI_HighScoreEntry : public GUI_WindowBase
{
public:
    GUI_HighScoreEntry(int rank, const std::string& name, int score, const std::string& detail,
                       const std::string& userName);

    void Draw() override;
    // Cuts the name and the detail to their places in the current font (the table's), the
    // detail at its own size, once.
    void FitTexts();

    // Places in the row, from its left edge.
    static constexpr float kNameLeft = 42.0f;
    static constexpr float kScoreRight = 250.0f;
    // The detail ends this far inside the row's right edge.
    static constexpr float kDetailRightRoom = 5.0f;
    // Room kept between neighbouring texts.
    static constexpr float kGap = 8.0f;
    static constexpr float kTextSize = 16.0f;
    // A race name is written down to this size before it is cut.
    static constexpr float kSmallestDetailSize = 12.0f;
    // Where the detail may stand, from the score's right to near the row's right.
    float DetailRoom() const;
    static float DetailRoom(int rowWidth);
    // The largest size, from 16 down to 12, at which every one of the race names fits the
    // room in the current font; 12 when some is wider still.
    static float DetailSizeFor(const std::vector<std::string>& details, float room);

    std::string name;
    std::string scoreText;
    std::string detail;
    std::string rankText;
    bool highlighted = false;
    std::uint32_t textColour = 0xFFFFFFFFu;
    // The name and the detail as shown.
    std::string shownName;
    std::string shownDetail;
    float detailSize = kTextSize;
    bool fitted = false;
    GUI_AreaTooltips cutTooltips;
};
