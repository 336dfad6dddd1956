#pragma once
#include <memory>
#include <vector>

#include "engine/GVertex.h"
#include "render/GUI_Breakup.h"

class CLoadedTexture;
class SIM_Ship;

// A frigate's or cruiser's picture cut into a grid of up to 16 x 16 ragged fragments for its
// break-up. The drawn ship builds it with the ship, starts it at the break-up step and drops
// it once no fragment is left to see. All fragments are one draw call: the mask sheet
// "breakup_alpha.dds" on the first stage gives each its torn edge, the hull texture on the
// second stage its picture.
class GUI_BreakupCollection
{
public:
    enum class State
    {
        WAITING,  // the ship still stands
        BREAKING, // fragments on the ship or flying
        FINISHED  // nothing left to see
    };

    static constexpr int kMaxCells = 16;
    static constexpr int kMaxPieces = kMaxCells * kMaxCells;

    // shipTexture: the hull sprite's texture, the picture the fragments show.
    GUI_BreakupCollection(const SIM_Ship& ship, CLoadedTexture* shipTexture);
    ~GUI_BreakupCollection();
    GUI_BreakupCollection(const GUI_BreakupCollection&) = delete;
    GUI_BreakupCollection& operator=(const GUI_BreakupCollection&) = delete;

    void Start();
    // Ages the break-up by the effects' frame time, moves and draws the fragments; finished
    // once none is visible. Nothing before Start.
    void Render();

    State GetState() const { return state_; }
    float Age() const { return age_; }
    // Fragments per side (the grid is n x n).
    int CellsPerSide() const { return cells_; }
    const std::vector<std::unique_ptr<GUI_Breakup>>& Pieces() const { return pieces_; }
    // Fragments drawn by the last Render.
    int VisibleCount() const { return visibleCount_; }

private:
    void DrawPieces() const;

    const SIM_Ship& ship_;
    CLoadedTexture* shipTexture_ = nullptr;
    CLoadedTexture* maskTexture_ = nullptr;
    std::vector<std::unique_ptr<GUI_Breakup>> pieces_;
    // Six vertices a fragment, sized once when the grid is cut and never grown.
    std::vector<GVertex2> vertices_;
    float age_ = 0.0f;
    int cells_ = 0;
    int visibleCount_ = 0;
    State state_ = State::WAITING;
};
