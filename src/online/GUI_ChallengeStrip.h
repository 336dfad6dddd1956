#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gui/GUI_AreaTooltips.h"
#include "gui/GUI_WindowBase.h"

class GUI_Rating;
class GUI_SubtleTextButton;
class GUI_Tooltip;
class SIM_ChallengeRecord;

// One row of the challenge table. Every text is made when the row is built, so a row never
// reads its record again except through its two buttons (details and history). Names are
// shown as the player knows them (a scenario's and a race's display names); a text cut to
// fit its cell ends in an ellipsis and reads whole in a tooltip over that cell.
class GUI_ChallengeStrip : public GUI_WindowBase
{
public:
    static constexpr std::size_t kTauntCut = 128;
    static constexpr float kTextSize = 16.0f;
    // Room the date keeps from the far side of its cell.
    static constexpr float kDateRoom = 4.0f;

    explicit GUI_ChallengeStrip(SIM_ChallengeRecord& challenge);
    ~GUI_ChallengeStrip() override;

    void Draw() override;
    // Cells, buttons and stars for the row's rectangle; once, before the first draw.
    void Layout();

    // The texts as the row shows them.
    static std::string DateText(int year, int month, int day);
    // The letter size that keeps a text of that width (at the rows' 16 points) inside the
    // room: 16, or as much smaller, in half-point steps rounded down, as it takes.
    static float FittedSize(int textWidth, float room);
    static std::string TauntText(const std::string& taunt);
    // The width the date may take in its cell: the cell less its left inset and some room.
    static float DateRoom();
    // The width a text may take in a cell of the table's column at that screen position:
    // the cell less an inset of 3 pixels at each side. The first cell holds the id and the
    // names beside it, so the names get both columns.
    static float TextRoom(int position);
    // At most this many lines of the map and the race fit beside the row's stars.
    static constexpr int kNameLines = 2;
    // A name is written down to this size before it is cut.
    static constexpr float kSmallestNameSize = 12.0f;
    static constexpr int kTauntLines = 3;

    SIM_ChallengeRecord& record;
    std::string victoriesText;
    std::string acceptancesText;
    GUI_SubtleTextButton* historyButton = nullptr;
    GUI_SubtleTextButton* detailsButton = nullptr;
    GUI_Rating* enjoymentStars = nullptr;
    GUI_Rating* difficultyStars = nullptr;
    // The scenario's display name ("?" when the challenge names none), and its lines as shown.
    std::string mapText;
    std::vector<std::string> mapLines;
    float mapSize = kTextSize;
    std::string senderText;
    std::string recipientText;
    // The race's display name, and its lines as shown.
    std::string raceText;
    std::vector<std::string> raceLines;
    float raceSize = kTextSize;
    std::string dateText;
    // The font size the date is written in: 16, or less when the font's digits would run
    // past the date's column into the victories.
    float dateSize = kTextSize;
    std::string tauntText;
    std::vector<std::string> tauntLines;
    std::string idText;
    std::array<GUIRect, 10> cells{};
    bool laidOut = false;
    std::uint32_t cellColour = 0x40FFFFFFu;
    std::unique_ptr<GUI_Tooltip> tauntTooltip;
    // The whole texts of the cut names, over their cells once the row is laid out.
    GUI_AreaTooltips nameTooltips;

private:
    // The mouse is on this row and no window stands over it there.
    bool MouseOnRow() const;
    // The lines of a name in at most two lines of the room, at the largest size from 16 down
    // to 12 that holds it whole, else cut at 12.
    static std::vector<std::string> FitName(float room, const std::string& name, float& size,
                                            bool& cut);
    void DrawName(const std::vector<std::string>& lines, float size, float x, float top);
    void DrawLines(const std::vector<std::string>& lines, float x, float y);
    // The distance between two lines in the current font.
    static float LineStep();

    enum class Part
    {
        Whole,
        Top,
        Bottom
    };
    struct CutName
    {
        int cell = 0;
        Part part = Part::Whole;
        std::string whole;
    };
    std::vector<CutName> cutNames_;
};
