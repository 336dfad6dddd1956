#pragma once
#include <string>

#include "gui/GUI_WindowBase.h"

class LibTextRenderer;
class SIM_ShipHull;

// Where the hull editor shows the hull: a square of EditSize() pixels whose top-left corner
// is (EditLeft(), EditTop()). Every section editor places its items in these edit-area
// pixels, and turns them into file values through EditSize().
namespace hulledit
{
constexpr int kEditLeft = 200;
constexpr int kEditTop = 100;
constexpr float kFullEditSize = 812.0f;
constexpr float kSmallestEditSize = 256.0f;
// The section editors' column at the right of the screen, and the room kept around the area.
constexpr int kPanelWidth = 300;
constexpr int kPanelRightMargin = 10;
constexpr int kFrame = 8;
constexpr int kGap = 10;
// The Main Menu button's top stands this far above the screen's foot.
constexpr int kMainMenuRise = 32;
int EditLeft();
int EditTop();
// 812 where the screen has the room; on a smaller screen as much as leaves the area (with its
// frame) clear of the section editors' column at the right and of the Main Menu button at
// the foot.
float EditSize();
// A point's mirror image across the middle of the edit area, in edit-area pixels: where the
// twin of a slot or light at that place stands. Inside the area it is never negative.
float Mirrored(float editPixels);
float EditSizeFor(int screenWidth, int screenHeight);
// The left edge of the section editors' column.
int PanelLeft();
constexpr int kKeyU = 22;
constexpr int kKeyUp = 200;
constexpr int kKeyLeft = 203;
constexpr int kKeyRight = 205;
constexpr int kKeyDown = 208;
// True when the screen point lies in the edit area (right and bottom edges outside).
bool InEditArea(float x, float y);
// True when a particle config of that name is loaded; the editors refuse the others, since
// the battle ends the program on a missing one.
bool HasParticleConfig(const std::string& name);
// True when a texture of that name lies in one of the texture folders.
bool HasTextureFile(const std::string& name);
// Tells the player why an edit was refused, and logs it.
void ShowRefusal(const std::string& text);
} // namespace hulledit

// One of the hull editor's section editors: a 300 x 512 window at the right of the screen
// that edits one section of a hull file. It rebuilds its items from a hull, draws them over
// the edit area and writes its section back as text.
class GUI_EditorBase : public GUI_WindowBase
{
public:
    GUI_EditorBase();
    // The window's place: 300 x 512 at the right of the screen, 100 pixels down.
    void PlaceAtRight();

    // The frame box and the scan lines; derived editors draw their buttons and texts on top.
    void Draw() override;
    // The editor's items over the edit area.
    virtual void DrawOverlay() {}
    // Appends the section: its "[name]" line, the item lines and a closing blank line.
    virtual void WriteSection(std::string& out) const { (void)out; }
    // Rebuilds the items from the hull.
    virtual void LoadSection(SIM_ShipHull& hull) { (void)hull; }
    // The arrow keys move the selected item by one edit-area pixel; then every key, arrow or
    // not, lets the editor settle its selection (AfterKey).
    void OnKey(int keyCode) override;
    virtual void NudgeSelected(float dx, float dy)
    {
        (void)dx;
        (void)dy;
    }
    // Runs after each key the editor gets.
    virtual void AfterKey() {}

protected:
    // The frame, the buttons, and the panel's 16-point text font selected for what follows.
    LibTextRenderer& DrawPanelWithButtons();

    // The mouse as the input last saw it.
    static float MouseX();
    static float MouseY();
    static bool LeftHeld();

    // The hull whose section was loaded last.
    SIM_ShipHull* hull_ = nullptr;
};
