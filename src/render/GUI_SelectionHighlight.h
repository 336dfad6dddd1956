#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/BaseSprite.h"

class CLoadedTexture;
class GShaderEffect;

// The gold outline around selected ships. While the ships are drawn, each hull sprite is
// queued: a selected ship's as a highlighted silhouette, the ships drawn after the first
// highlighted one as black silhouettes that hide the outline where they cover it. The queue
// is drawn into "rt_selection" in one pass, and that picture is laid over the screen through
// the battle screen's selection effect, which turns the silhouettes into their rim.
class GUI_SelectionHighlight
{
public:
    static constexpr std::uint32_t kGold = 0xC0E3B101;
    static constexpr std::uint32_t kBlack = 0xFF000000;

    struct Entry
    {
        std::array<GVertex, 4> vertices;
        CLoadedTexture* texture = nullptr;
        bool inUse = false;
        bool black = false;
    };

    GUI_SelectionHighlight();

    void AddSprite(const BaseSprite& sprite, CLoadedTexture* texture);
    // Only once a highlighted silhouette is queued this frame: before it nothing can hide it.
    void AddOccluder(const BaseSprite& sprite, CLoadedTexture* texture);
    // Draws the queued silhouettes into rt_selection and frees the queue.
    void RenderToTarget();
    // Lays rt_selection over the screen through the effect, when this frame drew into it.
    void Composite(GShaderEffect& effect);
    // Forgets what is queued and drawn (a battle ends or starts).
    void Clear();

    bool Drawn() const { return drawn_; }
    int QueuedCount() const;

private:
    void Queue(const BaseSprite& sprite, CLoadedTexture* texture, bool black);
    void PlaceQuad();

    BaseSprite quad_;
    std::vector<Entry> queue_;
    bool drawn_ = false;
    bool highlightedQueued_ = false;
};

GUI_SelectionHighlight& GetSelectionHighlight();
