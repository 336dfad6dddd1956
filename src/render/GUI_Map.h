#pragma once
#include <string>

#include "engine/CTexturedSprite.h"

class SIM_Scenario;

// The battle camera: zoom (screen pixels per world unit), the centre and the visible world
// rectangle that every drawn thing projects through and culls with, scrolling by mouse edge,
// keys and dragging, the backdrop with its parallax and the grid. One for the whole run
// (GetBattleMap); Init prepares it for each battle.
class GUI_Map
{
public:
    // What the battle screen tells the camera each frame.
    struct FrameInput
    {
        float realFrameStep = 1.0f; // real ms / 12: scrolling speed does not follow the battle
        float frameStep = 1.0f;     // scaled battle step: the camera-speed value freezes paused
        bool battleMode = true;     // the battle screen is the current mode (not statistics)
        bool windowActive = true;   // edge scrolling only while the window has the focus
        bool keyboardFocus = false; // a text field takes the keys
        bool showGrid = false;
        bool starfieldScrolls = true; // not while following a ship or paused
        bool shaders = false;         // the nebula's lightning plays only with shaders on
        float frameTime = 0.0f;       // scaled battle ms of this frame (0 while paused)
    };

    static constexpr float kLargestZoom = 4.0f;
    static constexpr float kZoomStep = 0.1f;
    static constexpr float kZoomEase = 0.01f;

    GUI_Map();
    virtual ~GUI_Map() = default;

    // Fits the zoom range to the map and the screen, loads the backdrop and centres the
    // camera on the screen's worth of map at the top left.
    void Init(const SIM_Scenario& scenario);
    // The same from plain values (tests, benchmarks).
    void Init(float mapWidth, float mapHeight, float minZoomOption, const std::string& backdrop);
    // Scrolling, the zoom step, the view, the backdrop and the grid.
    virtual void Render(const FrameInput& input);
    // Moves the camera from input (drag, edge, keys) and eases the zoom; no drawing.
    void UpdateCamera(const FrameInput& input);
    void DrawBackdrop();
    void DrawBackdropSprite();
    void DrawGrid();
    virtual bool BeginDrag();

    void CentreOn(float x, float y);
    void ZoomIn();
    void ZoomOut();
    // Points the camera at the middle of the world area and zooms so the area fills the
    // screen less the insets (screen pixels kept free at each side, for the battle's panels),
    // no closer than the zoom the battle opened with and no farther than the whole map. At
    // once, or easing the zoom as the wheel does. Not the player's doing.
    void Frame(float left, float top, float right, float bottom, float insetX, float insetY,
               bool immediately);
    void UpdateZoom();
    void UpdateViewRect();
    void UpdateCameraSpeed();
    // Outside the visible rectangle widened by margin on every side.
    bool IsOffScreen(float x, float y, float margin) const
    {
        return viewLeft - margin > x || viewTop - margin > y || viewRight + margin < x ||
               viewBottom + margin < y;
    }
    float ToScreenX(float x) const { return (x - viewLeft) * zoom; }
    float ToScreenY(float y) const { return (y - viewTop) * zoom; }
    float ToWorldX(float sx) const { return sx / zoom + viewLeft; }
    float ToWorldY(float sy) const { return sy / zoom + viewTop; }
    // A bare file name of the texture folders, or the default backdrop (logged once per name).
    static std::string CheckedBackdropName(const std::string& name);

    // Shared values every effect reads.
    float zoom = 1.0f;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float viewLeft = 0.0f;
    float viewTop = 0.0f;
    float viewRight = 0.0f;
    float viewBottom = 0.0f;

    float backdropLeftU = 0.0f;
    float backdropTopV = 0.0f;
    float backdropRightU = 0.0f;
    float backdropBottomV = 0.0f;
    bool dragging = false;
    float dragMouseX = 0.0f;
    float dragMouseY = 0.0f;
    float dragCentreX = 0.0f;
    float dragCentreY = 0.0f;
    float largestViewLeft = 0.0f;
    float largestViewTop = 0.0f;
    float mapWidth = 0.0f;
    float mapHeight = 0.0f;
    CTexturedSprite backdrop;
    bool starfieldShown = true;
    float targetX = 0.0f;
    float targetY = 0.0f;
    float cameraSpeed = 0.0f;
    float targetZoom = 1.0f;
    float lastCentreX = 0.0f;
    float lastCentreY = 0.0f;
    float smallestZoom = 1.0f;
    float motionAngle = 0.0f;
    // The zoom the battle opened with.
    float openingZoom = 1.0f;
    // The player moved or zoomed the camera by hand this battle (a drag, the keys, the screen's
    // edges, the wheel, a click that centres it on something): from then on the battle screen
    // leaves the camera to the player instead of keeping the fight in view.
    bool takenByPlayer = false;

private:
    // Frame moved the camera since the last UpdateCamera.
    bool framed_ = false;
};

GUI_Map& GetBattleMap();
