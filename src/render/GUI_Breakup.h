#pragma once
#include <vector>

#include "engine/BaseSprite.h"
#include "engine/GOrderedRegistry.h"
#include "engine/GVertex.h"

// One ragged fragment of a dying ship's picture: a cell of the hull texture cut by a cell of
// the mask sheet. It rides on the ship until its release delay has passed, then flies off
// along its own course, spins down and shrinks and fades over its fade time. Its six
// vertices (two triangles) live in its collection's array; the piece only writes them.
class GUI_Breakup
{
public:
    // Six vertices of the collection's array, in the order top-left, top-right, bottom-left,
    // bottom-left, top-right, bottom-right.
    explicit GUI_Breakup(GVertex2* vertices);
    ~GUI_Breakup();
    GUI_Breakup(const GUI_Breakup&) = delete;
    GUI_Breakup& operator=(const GUI_Breakup&) = delete;

    // Rides on the ship: its grid cell's centre turned by the ship's heading.
    void PlaceOnShip(float shipX, float shipY, float heading, float sine, float cosine);
    // Flies free from now on.
    void Release();
    // Moves a released piece by the frame and writes its vertices; false once it has faded.
    bool Draw(float frameTime);

    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float spin = 0.0f;      // degrees per frame step
    float velocityX = 0.0f; // world units per frame step
    float velocityY = 0.0f;
    float alpha = 1.0f;
    float offsetX = 0.0f; // from the ship's centre, ship axes
    float offsetY = 0.0f;
    float pieceWidth = 0.0f;
    float pieceHeight = 0.0f;
    float drawnWidth = 0.0f;
    float drawnHeight = 0.0f;
    float releaseDelay = 0.0f; // ms after the break-up began
    float fadeTime = 0.0f;     // ms from release to nothing
    float ageSinceRelease = 0.0f;
    bool visible = true;
    bool released = false;

    // Every piece of every live break-up.
    static const GOrderedRegistry<GUI_Breakup>& AllPieces();

private:
    BaseSprite sprite_; // only turns the corners
    GVertex2* vertices_;
    GOrderedRegistry<GUI_Breakup>::Link listed_{LiveObjects<GUI_Breakup>(), this};
};
