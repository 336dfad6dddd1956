#pragma once
#include <memory>
#include <string>

#include "engine/GRect.h"
#include "gui/GUI_WindowBase.h"

class CTexturedSprite;
class GUI_Tooltip;
class GUI_CampaignManagerDialog;
class GUI_TextBatch;
class SIM_CampaignFacility;

// A row of a campaign manager: a dark box that lights up under the mouse, with a beep when the
// mouse moves onto another row.
class GUI_CampaignStripBase : public GUI_WindowBase
{
public:
    static constexpr int kHeight = 50;
    static constexpr const char* kBeep = "campaign/data/sounds/campaignbeep1.ogg";

    GUI_CampaignStripBase();
    ~GUI_CampaignStripBase() override;
    void Draw() override;
    void Update() override;
    bool IsDialog() override { return false; }

    // A click on a facility's row flies the star map to its world.
    static bool ZoomToFacilityWorld(const SIM_CampaignFacility* facility, const char* source);

    // The manager the row belongs to, whose queues its drawing fills.
    GUI_CampaignManagerDialog* Manager() const;
    // Puts the row's icon (and its frame, when it has one) at the row's left, centred on its
    // height, into the manager's queues; the manager, or null when the row has none.
    GUI_CampaignManagerDialog* QueueIcon(CTexturedSprite& icon, CTexturedSprite* frame);
    // The row's text stands on two lines (0 and 1): a caption beside the icon, and a value
    // ending at the row's right.
    void QueueBesideIcon(GUI_TextBatch& batch, const std::string& text, int line) const;
    void QueueAtRight(GUI_TextBatch& batch, const std::string& text, int line) const;

    GRect inner;
    std::unique_ptr<GUI_Tooltip> tooltip;
    bool hovered = false;

    // The last row the mouse entered, of any manager.
    static GUI_CampaignStripBase* lastEntered;
};
