#pragma once
#include <array>
#include <memory>

#include "engine/BaseSprite.h"
#include "render/GUI_3DWorldObject.h"
#include "render/GUI_DriftMotion.h"

class CLoadedTexture;

// One of the two fixed pools of 2000 debris pieces that explosions scatter: small sprites of
// the 16 x 16 sheet "debris.dds" that fly apart, spin down and fade, except the lasting ones,
// which slow down, settle and lie on the battlefield until a stray shot or a new burst takes
// their slot. Pieces are made once; slots are found through two small free lists, a wrapping
// cursor and, when the pool is full, by recycling far-off-screen pieces, so nothing is
// allocated in play. Each pool is one texture batch.
class GUI_DebrisPool
{
public:
    static constexpr int kPieces = 2000;
    static constexpr int kFreeListSize = 10;

    struct Piece : GUI_3DWorldObject
    {
        bool alive = false;
        bool settled = false;
        bool lasting = false;
        int slot = 0;
        BaseSprite sprite;
        float angle = 0.0f;
        float spin = 0.0f;
        float minimumSpin = 0.0f;
        float velocityX = 0.0f;
        float velocityY = 0.0f;
        float alpha = 1.0f;
        float size = 1.0f;
        GUI_DriftMotion drift;
        bool pushActive = false;
        float fadeInZoom = 1.0f; // small pieces show only when zoomed in
        float sizeFactor = 0.5f;
    };

    GUI_DebrisPool();
    ~GUI_DebrisPool();
    GUI_DebrisPool(const GUI_DebrisPool&) = delete;
    GUI_DebrisPool& operator=(const GUI_DebrisPool&) = delete;

    // Every piece dead, cursor and used count 0 (a new battle).
    void Reset();
    void SpawnPiece(float size, float angle, bool lasting, float x, float y, float dx, float dy,
                    int frameStart, int frameEnd);
    // Updates and draws every live piece below the used count; compacts now and then.
    void Render();
    // A settled piece under the screen point is shot: it bursts and dies.
    bool HitTest(float screenX, float screenY);
    void ApplyBlast(float power, float x, float y);

    int UsedCount() const { return usedCount_; }
    int LiveCount() const;
    const Piece& GetPiece(int i) const { return *pieces_[static_cast<std::size_t>(i)]; }
    // Rearranges the slots so that the live pieces come first (tests call it directly).
    void Compact();

private:
    int TakeSlot(float size);
    void UpdatePiece(int index);
    bool DrawPiece(int index);

    std::array<std::unique_ptr<Piece>, kPieces> pieces_;
    int frameCounter_ = 0;
    int cursor_ = 0;
    int usedCount_ = 0;
    std::array<int, kFreeListSize> offScreenFree_{};
    std::array<int, kFreeListSize> fadedFree_{};
};

// The two pools: the second is drawn under the ships, the first over them.
std::array<GUI_DebrisPool, 2>& GetDebrisPools();
void ResetDebrisPools();
// A ring of count pieces around (x, y), alternating between the pools, pushed along the
// direction; cells frameStart up to frameEnd of the sheet. Nothing with the DEBRIS option off.
void SpawnDebrisBurst(int count, float size, int frameEnd, int frameStart, bool lasting, float x,
                      float y, float dx, float dy);
