#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "gui/GUI_DialogBackground.h"
#include "gui/GUI_TitleBar.h"
#include "gui/GUI_WindowBase.h"

class GUI_CloseButton;
class GUI_Interlace;

// A framed box with a title bar, an optional close button and a client rectangle inside
// its borders. Dialogs register with the window manager when built, are drawn above other
// floating windows, are dragged by their title bar and close with Escape.
class GUI_Dialog : public GUI_WindowBase
{
public:
    explicit GUI_Dialog(bool withCloseButton);

    // Leaves out what the windows drawn after it cover, then draws the box or the background.
    void Draw() override;
    // The whole dialog when its last Draw, in the window manager's last pass, painted the
    // opaque background there (a dialog with a box texture of its own is never opaque).
    std::optional<GUIRect> OpaqueArea() const override;
    void CentreOnScreen() override;
    void SetRect(float left, float top, float right, float bottom) override;
    bool IsDialog() override { return true; }
    void BeginDrag() override;
    virtual void MoveTo(float x, float y);
    virtual void UpdateClientRect();

    // The localised text of the key.
    void SetTitle(const std::string& key);
    void SetTitleText(const std::string& text);
    void DrawTitleBar();

    GUI_CloseButton* closeButton = nullptr;
    std::string title;
    GUIRect clientRect;
    float sideBorder = 16.0f;
    float topBorder = 46.0f;
    float bottomBorder = 16.0f;
    bool drawButtons = true;
    std::string boxTexture;
    GUI_TitleBar titleBar;
    GUI_DialogBackground background;
    // When set, Draw ends with the client panel (DrawClientPanel) with these scan lines, after
    // the buttons; its middle then goes in one pass with the background where it can.
    GUI_Interlace* clientPanel = nullptr;

private:
    // The window manager's pass and the place of the last opaque background painted.
    uint64_t paintedPass_ = 0;
    GUIRect paintedRect_;
};
