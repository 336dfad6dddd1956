#pragma once
#include <vector>

#include "engine/BaseSprite.h"

class CLoadedTexture;

// The star field under the star map: stars fixed on the map, and, while the camera holds a
// world (zoom above 4), a cloud of faint close stars around the camera's focus.
class GUI_CampaignMapStars
{
public:
    static constexpr int kMapStars = 500;
    static constexpr int kCloseStars = 200;
    static constexpr float kCloseStarZoom = 4.0f;

    struct Star
    {
        bool close = false;
        float x = 0.0f;
        float y = 0.0f;
        float scale = 1.0f;
        BaseSprite sprite;
        int alpha = 255;
    };

    GUI_CampaignMapStars();
    virtual ~GUI_CampaignMapStars() = default;
    virtual void Draw();

    // True when the close stars are drawn at that zoom.
    static bool CloseStarsShown(float zoom) { return zoom > kCloseStarZoom; }
    // The alpha a star is drawn with: a quarter while a fleet icon is being dragged.
    static int DrawnAlpha(int alpha, bool dragging) { return dragging ? alpha / 4 : alpha; }

    std::vector<Star> stars;
    CLoadedTexture* texture = nullptr;
    // Stars sent to the batch by the last Draw (the benchmark reports it).
    int drawnLastFrame = 0;

private:
    static void InitStar(Star& star);
    bool DrawStar(Star& star, float zoom, bool dragging);
};
