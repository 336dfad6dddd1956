#pragma once
#include <memory>
#include <string>

#include "engine/CTexturedSprite.h"
#include "engine/GTimer.h"
#include "gui/GUI_WindowBase.h"

class GUI_Tooltip;

// The envelope that slides up in the bottom-right corner when new messages have come,
// showing how many; a click on it opens the messages screen. One at a time.
class GUI_OnlineMessagePopup : public GUI_WindowBase
{
public:
    static constexpr float kSlideMilliseconds = 800.0f;

    explicit GUI_OnlineMessagePopup(int count);
    ~GUI_OnlineMessagePopup() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    // Places the window for a slide that has run this long.
    void Slide(float elapsedMilliseconds);

    const std::string& CountText() const { return countText_; }

    static GUI_OnlineMessagePopup* Current();

private:
    GTimer timer_;
    CTexturedSprite envelope_;
    std::string countText_;
    std::unique_ptr<GUI_Tooltip> tooltip_;
};

// Replaces the popup by a new one showing the count.
GUI_OnlineMessagePopup* ShowOnlineMessagePopup(int count);
// Deletes the popup, if there is one (the main menu does when it is left).
void CloseOnlineMessagePopup();
