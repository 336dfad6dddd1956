#pragma once
#include <deque>
#include <string>

#include "battle/SIM_CommsMessage.h"
#include "battle/SIM_Ship.h"
#include "engine/CTexturedSprite.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class SIM_Battle;
class SIM_CommsManager;

// The comms panel in the top middle: types the crews' queued messages out one character per
// 6 ms of battle time, keeps the two last finished ones, and a click on a sender's name
// box zooms to that ship. One live instance (Instance()), only with the COMMS option on.
class GUI_Comms : public GUI_WindowBase, public GUI_OneOpen<GUI_Comms>
{
public:
    // Room for a crew's ship name before its words: most names fit whole.
    static constexpr int kNameColumn = 150;
    // A message as the panel keeps it: the sender by handle, so a ship that dies meanwhile
    // is simply gone, and its name copied.
    struct Line
    {
        SIM_CommsMessage message;
        SIM_Ship::Handle ship{};
        std::string shipName;
    };

    explicit GUI_Comms(SIM_Battle& battle);
    ~GUI_Comms() override;

    static GUI_Comms* Create(SIM_Battle& battle);

    bool OnClick(float x, float y) override;
    void Draw() override;

    // The typing step: the battle's scaled frame time of this frame.
    void Type(float frameTime, SIM_CommsManager& comms);
    GUIRect HistoryBox(int i) const;
    GUIRect CurrentBox() const;

    CTexturedSprite background;
    GUI_Interlace interlace;
    GUIRect inner;
    int shownCharacters = 0;
    std::deque<Line> history;
    bool hasCurrent = false;
    Line current;
    float typeClock = 0.0f;

private:
    void ZoomTo(SIM_Ship::Handle ship);
    void DrawNameBox(const GUIRect& box);

    SIM_Battle& battle_;
};
