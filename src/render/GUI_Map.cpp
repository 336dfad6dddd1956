/*
 * Runs the battle camera and draws what lies behind the ships. Init sets the map size and zoom
 * limits and must come first. After that, Render drives each frame: UpdateCamera turns drag,
 * screen edges and keys into a target, eases the zoom and lets UpdateViewRect fit the view to the
 * map, then the backdrop and grid are drawn from the resulting centre. CentreOn and Frame move the
 * camera from outside by setting the same target and centre. Positions are in world units, and
 * zoom is screen pixels per unit.
 */
#include "render/GUI_Map.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/APP_UsageMetrics.h"
#include "app/SIM_Options.h"
#include "data/SIM_Scenario.h"
#include "engine/D3DEngine.h"
#include "engine/GDebugLog.h"
#include "engine/MathFunctions.h"
#include "engine/ScreenSize.h"
#include "gui/CInput.h"
#include "platform/GfxDevice.h"
#include "platform/GfxTexture.h"
#include "platform/KeyCodes.h"
#include "render/GUI_CameraShake.h"
#include "render/GUI_NebulaLightning.h"

namespace
{
constexpr const char* kDefaultBackdrop = "backdrop_blue.jpg";
constexpr std::uint32_t kGridColour = 0x4002D23D;

// Half the screen in world units: 1024 pixels at zoom 2 give 256. Zoom must not be 0, which Init
// ensures.
float HalfWidth(float zoom)
{
    return static_cast<float>(ScreenSize().width / 2) / zoom;
}

float HalfHeight(float zoom)
{
    return static_cast<float>(ScreenSize().height / 2) / zoom;
}

// A view centre (or left edge) kept on the map; a view wider than the map is centred on it.
float KeepOnMap(float value, float low, float high)
{
    // On a map 800 wide, a view of 1000 has limits 0 and -200; the result -100 leaves 100 units on
    // each side.
    return high < low ? (low + high) / 2.0f : std::min(std::max(value, low), high);
}
} // namespace

GUI_Map& GetBattleMap()
{
    static GUI_Map map;
    return map;
}

GUI_Map::GUI_Map() = default;

std::string GUI_Map::CheckedBackdropName(const std::string& name)
{
    static std::set<std::string> logged;
    // Accepts a plain file name that also loads as a texture; anything with a path falls back to
    // the default backdrop.
    const bool bare = !name.empty() && name.find('/') == std::string::npos &&
                      name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
    if (bare && GetD3DEngine().GetTexture(name) != nullptr)
    {
        return name;
    }
    // insert reports whether the name is new, so each unknown name is logged once.
    if (logged.insert(name).second)
    {
        GetDebugLog().LogError("Unknown backdrop \"" + name + "\", using " + kDefaultBackdrop);
    }
    return kDefaultBackdrop;
}

void GUI_Map::Init(const SIM_Scenario& scenario)
{
    Init(scenario.mapsizex, scenario.mapsizey, GetOptions().GetVariable("OPTIONS_MINZOOM"),
         scenario.backdrop);
    // Must follow the other Init, which sets starfieldShown to true.
    starfieldShown = scenario.starfield;
    if (GetOptions().GetVariable("SHADERS") != 0.0f)
    {
        GetNebulaLightning().Init(scenario);
    }
}

void GUI_Map::Init(float width, float height, float minZoomOption, const std::string& backdropName)
{
    dragging = false;
    dragMouseX = dragMouseY = dragCentreX = dragCentreY = 0.0f;
    const float screenW = static_cast<float>(ScreenSize().width);
    const float screenH = static_cast<float>(ScreenSize().height);
    const float r = width > 0.0f ? screenW / width : 1.0f;
    // A map narrower than the screen opens enlarged to fill it: 1000 pixels over 800 units give
    // 1.25. Otherwise the option decides.
    smallestZoom = r > 1.0f ? r : minZoomOption;
    // The screen width in both ratios: a tall map still fills the screen's width.
    const float r2 = height > 0.0f ? screenW / height : 1.0f;
    if (r2 > smallestZoom)
    {
        smallestZoom = r2;
    }
    if (smallestZoom <= 0.0f)
    {
        smallestZoom = 0.1f; // an option of 0 would divide by zero below
    }
    // The battle opens at that zoom, but the wheel may go out until the whole map fits the
    // screen: with the shipped maps, all wider than the screen, the zoom option alone (1.0)
    // would show less than half of the battlefield.
    zoom = targetZoom = openingZoom = smallestZoom;
    takenByPlayer = false;
    if (width > 0.0f && height > 0.0f)
    {
        // With a 1024 x 768 screen, a 2048 x 2048 map and an option of 1.0, the battle opens at
        // 1.0 and may zoom out to 768 / 2048 = 0.375.
        smallestZoom = std::min(smallestZoom, std::min(screenW / width, screenH / height));
    }
    viewLeft = viewTop = viewRight = viewBottom = 0.0f;
    mapWidth = width;
    mapHeight = height;
    // Without a device no texture is set, and DrawBackdrop then skips the sprite.
    if (GetD3DEngine().Device() != nullptr)
    {
        backdrop.SetTexture(CheckedBackdropName(backdropName));
    }
    backdrop.width = screenW;
    backdrop.height = screenH;
    backdrop.SetColor(255, 255, 255, 255);
    backdrop.SetPosition(screenW / 2.0f, screenH / 2.0f);
    starfieldShown = true;
    centreX = lastCentreX = targetX = screenW / 2.0f;
    centreY = lastCentreY = targetY = screenH / 2.0f;
    cameraSpeed = 0.0f;
    UpdateViewRect();
}

// Derives the visible world rectangle from centre, shake and zoom. Call it after changing any of
// these, as centreX and centreY may be corrected here.
void GUI_Map::UpdateViewRect()
{
    const float hw = HalfWidth(zoom);
    const float hh = HalfHeight(zoom);
    const GUI_CameraShake& shake = GetCameraShake();
    float left = centreX + shake.offsetX - hw;
    float top = centreY + shake.offsetY - hh;
    largestViewLeft = mapWidth - static_cast<float>(ScreenSize().width) / zoom;
    largestViewTop = mapHeight - static_cast<float>(ScreenSize().height) / zoom;
    // Shake is added before the limits apply, so a shaking view does not leave a map larger than
    // itself.
    left = KeepOnMap(left, 0.0f, largestViewLeft);
    top = KeepOnMap(top, 0.0f, largestViewTop);
    viewLeft = left;
    viewTop = top;
    // The centre now includes the shake and the limits. UpdateCamera sets it from the target again
    // each frame, so shake does not add up.
    centreX = left + hw;
    centreY = top + hh;
    viewRight = left + 2.0f * hw;
    viewBottom = top + 2.0f * hh;
}

// Moves the zoom by at most kZoomEase per call without passing the target. The step depends on
// calls, not time, so a frame that also runs CentreOn or Frame eases more than once.
void GUI_Map::UpdateZoom()
{
    if (zoom < targetZoom)
    {
        zoom = std::min(zoom + kZoomEase, targetZoom);
    }
    else if (zoom > targetZoom)
    {
        zoom = std::max(zoom - kZoomEase, targetZoom);
    }
    zoom = std::clamp(zoom, smallestZoom, kLargestZoom);
}

void GUI_Map::ZoomIn()
{
    takenByPlayer = true;
    // Finishes the previous easing at once, so that quick wheel turns each count as a full step
    // and the zoom does not lag behind.
    zoom = targetZoom;
    targetZoom = std::min(targetZoom + kZoomStep, kLargestZoom);
    GetUsageMetrics().SetFlag("battlezoom", true);
}

void GUI_Map::ZoomOut()
{
    takenByPlayer = true;
    zoom = targetZoom;
    targetZoom = std::max(targetZoom - kZoomStep, smallestZoom);
    GetUsageMetrics().SetFlag("battlezoom", true);
}

void GUI_Map::CentreOn(float x, float y)
{
    takenByPlayer = true;
    targetX = x;
    targetY = y;
    UpdateZoom();
    centreX = x;
    centreY = y;
    UpdateViewRect();
}

// Fits a world rectangle into the screen less its insets. Unlike CentreOn it leaves takenByPlayer
// alone, so this does not count as the player's move.
void GUI_Map::Frame(float left, float top, float right, float bottom, float insetX, float insetY,
                    bool immediately)
{
    const float w = std::max(static_cast<float>(ScreenSize().width) - 2.0f * insetX, 1.0f);
    const float h = std::max(static_cast<float>(ScreenSize().height) - 2.0f * insetY, 1.0f);
    // The tighter axis decides: 2000 x 500 units in 1000 x 700 pixels give min(0.5, 1.4) = 0.5.
    // The minimum size of 1 covers an empty rectangle.
    const float fit = std::min(w / std::max(right - left, 1.0f), h / std::max(bottom - top, 1.0f));
    // A small rectangle is not shown closer than the opening zoom.
    targetZoom = std::clamp(fit, smallestZoom, std::max(openingZoom, smallestZoom));
    if (immediately)
    {
        zoom = targetZoom;
    }
    UpdateZoom();
    centreX = (left + right) / 2.0f;
    centreY = (top + bottom) / 2.0f;
    UpdateViewRect();
    // Copied after UpdateViewRect, so the target is the corrected centre.
    targetX = centreX;
    targetY = centreY;
    // Tells the next UpdateCamera to ignore this move; that call clears the flag.
    framed_ = true;
}

void GUI_Map::UpdateCameraSpeed()
{
    // Adds speed for the distance from the centre the last UpdateCamera stored: 32 units add 0.1.
    // This function does not lower the speed; UpdateCamera does.
    const float d = std::sqrt(DistanceSquared(centreX, centreY, lastCentreX, lastCentreY));
    cameraSpeed = std::clamp(cameraSpeed + d * 0.0625f * 0.05f, 0.0f, 1.0f);
}

bool GUI_Map::BeginDrag()
{
    const CInput& input = GetInput();
    if (input.IsKeyDown(keycode::LeftShift) || input.IsKeyDown(keycode::RightShift))
    {
        return true; // the battle screen starts a drag selection instead
    }
    dragging = true;
    takenByPlayer = true;
    // Mouse and centre are both kept from the start of the drag, so each frame computes the target
    // afresh and no rounding error builds up.
    dragMouseX = input.MouseX();
    dragMouseY = input.MouseY();
    dragCentreX = centreX;
    dragCentreY = centreY;
    return true;
}

void GUI_Map::UpdateCamera(const FrameInput& in)
{
    const CInput& input = GetInput();
    if (dragging)
    {
        // The map follows the cursor: 100 pixels to the right at zoom 2 move the target 50 units
        // left.
        targetX = (dragMouseX - input.MouseX()) / zoom + dragCentreX;
        targetY = (dragMouseY - input.MouseY()) / zoom + dragCentreY;
        if (!input.IsLeftButtonHeld())
        {
            dragging = false;
        }
    }
    if (in.battleMode)
    {
        // Dividing by zoom keeps scrolling at 4 screen pixels per step: 8 units at zoom 0.5.
        const float s = in.realFrameStep * 4.0f / zoom;
        const float w = static_cast<float>(ScreenSize().width);
        const float h = static_cast<float>(ScreenSize().height);
        const float beforeX = targetX;
        const float beforeY = targetY;
        // Edge scrolling pauses while the left button is held, so a drag that reaches the edge
        // does not also scroll.
        if (in.windowActive && !input.IsLeftButtonHeld())
        {
            const float mx = input.MouseX();
            const float my = input.MouseY();
            if (mx < 12.0f)
            {
                targetX -= s;
            }
            else if (mx > w - 12.0f)
            {
                targetX += s;
            }
            if (my < 12.0f)
            {
                targetY -= s;
            }
            else if (my > h - 12.0f)
            {
                targetY += s;
            }
        }
        // W, A, S and D are also letters, so keys do not scroll while the keyboard focus is taken.
        // Keys and edges add up, and opposite keys cancel out.
        if (!in.keyboardFocus)
        {
            if (input.IsKeyDown(keycode::Left) || input.IsKeyDown(keycode::A))
            {
                targetX -= s;
            }
            if (input.IsKeyDown(keycode::Right) || input.IsKeyDown(keycode::D))
            {
                targetX += s;
            }
            if (input.IsKeyDown(keycode::Up) || input.IsKeyDown(keycode::W))
            {
                targetY -= s;
            }
            if (input.IsKeyDown(keycode::Down) || input.IsKeyDown(keycode::S))
            {
                targetY += s;
            }
            UpdateViewRect();
        }
        // The screen's edges or the keys moved it.
        if (targetX != beforeX || targetY != beforeY)
        {
            takenByPlayer = true;
        }
        const float hw = HalfWidth(zoom);
        const float hh = HalfHeight(zoom);
        // The target is limited as well as the view. Otherwise pushing against an edge would store
        // up distance that has to be undone before the view moves back.
        targetX = KeepOnMap(targetX, hw, mapWidth - hw);
        targetY = KeepOnMap(targetY, hh, mapHeight - hh);
    }
    UpdateZoom();
    centreX = targetX;
    centreY = targetY;
    UpdateViewRect();
    // Keeping the fleet in view is no sweep of the camera: no motion blur, no streaking stars.
    if ((centreX != lastCentreX || centreY != lastCentreY) && !framed_)
    {
        motionAngle = GetAngleBetween(centreX, centreY, lastCentreX, lastCentreY);
        // Speed climbs by 0.05 per step while the centre moves, reaching 1 after 20 steps, and
        // falls at the same rate at rest.
        cameraSpeed += in.frameStep * 0.05f;
    }
    else
    {
        cameraSpeed -= in.frameStep * 0.05f;
    }
    cameraSpeed = std::clamp(cameraSpeed, 0.0f, 1.0f);
    lastCentreX = centreX;
    lastCentreY = centreY;
    framed_ = false;
}

void GUI_Map::Render(const FrameInput& in)
{
    UpdateCamera(in);
    GUI_NebulaLightning& lightning = GetNebulaLightning();
    if (in.shaders)
    {
        lightning.Update(in.frameTime);
    }
    // End is called just when Begin answered true, so the two stay paired around the backdrop.
    const bool lit = in.shaders && lightning.Begin();
    DrawBackdrop();
    if (lit)
    {
        lightning.End();
    }
    if (in.showGrid && in.battleMode)
    {
        DrawGrid();
    }
    // DrawGrid leaves additive blending on; later drawing expects the normal mode.
    GetD3DEngine().SetNormalBlending();
}

void GUI_Map::DrawBackdrop()
{
    const float w = static_cast<float>(ScreenSize().width);
    const float h = static_cast<float>(ScreenSize().height);
    float left = 0.1f;
    float right = 0.9f;
    // Shows 0.8 of the texture's width and a height in the screen's proportions: 1024 x 768 gives
    // 0.6, from 0.2 to 0.8.
    const float k = (h / w) * 0.8f;
    float top = 0.5f - k / 2.0f;
    float bottom = 0.5f + k / 2.0f;
    // Parallax: the backdrop slides a tenth of the way the camera crosses the map.
    const float px = mapWidth > 0.0f ? (centreX / mapWidth - 0.5f) * 2.0f * 0.1f : 0.0f;
    const float py = mapHeight > 0.0f ? (centreY / mapHeight - 0.5f) * 2.0f * 0.1f : 0.0f;
    left += px;
    right += px;
    top += py;
    bottom += py;
    // The sprite is 1.2 screens large, so the texture range grows by a tenth on each side too: 0.8
    // becomes 0.96 and the picture keeps its scale.
    const float du = 0.1f * (right - left);
    const float dv = 0.1f * (bottom - top);
    backdropLeftU = left - du;
    backdropRightU = right + du;
    backdropTopV = top - dv;
    backdropBottomV = bottom + dv;
    backdrop.width = 1.2f * w;
    backdrop.height = 1.2f * h;
    backdrop.SetTextureCoords(backdropLeftU, backdropTopV, backdropRightU, backdropBottomV);
    backdrop.SetPosition(w / 2.0f, h / 2.0f);
    GetD3DEngine().SetNormalBlending();
    if (backdrop.texture != nullptr)
    {
        DrawBackdropSprite();
    }
}

void GUI_Map::DrawBackdropSprite()
{
    // An image without alpha that fills its texture is opaque everywhere: blending it over
    // the cleared screen and testing its alpha change no pixel, but cost the software
    // rasteriser a read of every pixel under the largest quad of the frame.
    platform::GfxDevice* device = GetD3DEngine().Device();
    const platform::GfxTexture* texture = backdrop.texture->texture;
    // All conditions count: a format without alpha, an image with no unused texture border, and a
    // vertex alpha of 255.
    const bool opaque = device != nullptr && texture != nullptr &&
                        texture->Format() == platform::PixelFormat::X8R8G8B8 &&
                        texture->ImageWidth() == texture->Width() &&
                        texture->ImageHeight() == texture->Height() &&
                        (backdrop.vertices[0].color >> 24) == 0xFF;
    if (!opaque)
    {
        backdrop.Draw();
        return;
    }
    device->SetAlphaBlendEnable(false);
    device->SetAlphaTestEnable(false);
    backdrop.Draw();
    // Switched back on for whatever is drawn next; the earlier state is not saved.
    device->SetAlphaTestEnable(true);
    device->SetAlphaBlendEnable(true);
}

void GUI_Map::DrawGrid()
{
    D3DEngine& engine = GetD3DEngine();
    engine.SetAdditiveBlending();
    const float w = static_cast<float>(ScreenSize().width);
    const float h = static_cast<float>(ScreenSize().height);
    // The grid moves at 0.85 of the camera's speed: it reads as a layer under the ships.
    for (int x = static_cast<int>(-0.15f * mapWidth); static_cast<float>(x) < mapWidth / 0.85f;
         x += 64)
    {
        const float sx = 0.85f * (static_cast<float>(x) - centreX) * zoom + w / 2.0f;
        if (sx > 0.0f && sx < w)
        {
            engine.DrawLine(kGridColour, sx, 0.0f, sx, h);
        }
    }
    for (int y = static_cast<int>(-0.15f * mapHeight); static_cast<float>(y) < mapHeight / 0.85f;
         y += 64)
    {
        const float sy = 0.85f * (static_cast<float>(y) - centreY) * zoom + h / 2.0f;
        // Lines off the screen are dropped before they cost a draw call.
        if (sy > 0.0f && sy < h)
        {
            engine.DrawLine(kGridColour, 0.0f, sy, w, sy);
        }
    }
}
