/*
 * Cuts a ship's picture into a grid of fragments and runs their break-up. The constructor prepares
 * the pieces and the vertex fields that never change, while Start sets the clock going. Each
 * Render then carries the unreleased pieces along with the ship, frees those whose delay is over,
 * lets every piece write its corners into the shared array and draws that array in one call. When
 * no piece reports itself visible, the state becomes FINISHED and drawing stops.
 */
#include "render/GUI_BreakupCollection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/SIM_Ship.h"
#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_TwoTextureQuad.h"

namespace
{
// Corner order of a fragment's two triangles, as (column, row) steps of its cell.
constexpr int kCornerColumn[6] = {0, 1, 0, 0, 1, 1};
// Read with the columns this gives top-left, top-right, bottom-left, bottom-left, top-right,
// bottom-right. GUI_Breakup::Draw writes positions in the same order; changing only one of them
// would twist the picture.
constexpr int kCornerRow[6] = {0, 0, 1, 1, 0, 1};
} // namespace

GUI_BreakupCollection::GUI_BreakupCollection(const SIM_Ship& ship, CLoadedTexture* shipTexture)
    : ship_(ship), shipTexture_(shipTexture)
{
    // One fragment per 16 units of the picture's width, at most 16 a side; a picture
    // narrower than 16 units does not break up.
    cells_ = std::clamp(static_cast<int>(ship.width * 0.0625f), 0, kMaxCells);
    // Without a device (headless) no texture is ever held; that is no fault.
    VLT_ASSERT(GetD3DEngine().Device() == nullptr ||
               (shipTexture_ != nullptr && shipTexture_->texture != nullptr));
    LoadTexture("breakup_alpha.dds", maskTexture_);
    const int count = cells_ * cells_;
    // Sized before any piece exists, since each piece keeps a raw pointer into this array and a
    // later reallocation would leave it dangling. A width of 100 gives 6 cells a side, 36 pieces
    // and 216 vertices.
    vertices_.resize(static_cast<std::size_t>(count) * 6);
    // Leaves before the divisions by n. With no pieces, the first Render after Start goes straight
    // to FINISHED.
    if (count == 0)
    {
        return;
    }
    const float n = static_cast<float>(cells_);
    const float pieceWidth = ship.width / n;
    const float pieceHeight = ship.height / n;
    GUI_EffectRandom& random = GetEffectRandom();
    pieces_.reserve(static_cast<std::size_t>(count));
    for (int j = 0; j < cells_; ++j)
    {
        for (int i = 0; i < cells_; ++i)
        {
            // The number of pieces so far is the index of this one, so it must be read before the
            // push_back below.
            GVertex2* six = &vertices_[pieces_.size() * 6];
            auto piece = std::make_unique<GUI_Breakup>(six);
            piece->pieceWidth = piece->drawnWidth = pieceWidth;
            piece->pieceHeight = piece->drawnHeight = pieceHeight;
            const float fi = static_cast<float>(i);
            const float fj = static_cast<float>(j);
            // The centre of the cell, measured from the ship's centre: with 4 cells on a width of
            // 64, column 0 lies at -32 + 8 = -24.
            piece->offsetX = (fi / n - 0.5f) * ship.width + pieceWidth / 2.0f;
            piece->offsetY = (fj / n - 0.5f) * ship.height + pieceHeight / 2.0f;
            piece->alpha = 1.0f;
            // Centred on zero, so pieces turn either way.
            piece->spin = 8.0f * random.Next() - 4.0f;
            const float direction = 360.0f * random.Next() * kDegreesToRadians;
            const float speed = 0.1f + 1.1f * random.Next();
            // Direction 0 points along negative y.
            piece->velocityX = speed * std::sin(direction);
            piece->velocityY = -speed * std::cos(direction);
            piece->releaseDelay = 250.0f * random.Next();
            piece->fadeTime = 1800.0f * random.Next();
            // A torn edge from one of the mask sheet's 2 x 2 cells.
            const int mask = std::clamp(static_cast<int>(random.Range(0.0f, 4.0f)), 0, 3);
            // Mask 3 is column 1, row 1, and starts at (0.5, 0.5).
            const float maskU = static_cast<float>(mask % 2) * 0.5f;
            const float maskV = static_cast<float>(mask / 2) * 0.5f;
            for (int k = 0; k < 6; ++k)
            {
                GVertex2& v = six[k];
                v.z = 0.0f;
                v.rhw = 1.0f;
                v.color = 0xFFFFFFFFu;
                v.u = maskU + 0.5f * static_cast<float>(kCornerColumn[k]);
                v.v = maskV + 0.5f * static_cast<float>(kCornerRow[k]);
                // The second coordinate pair picks the piece's own part of the hull texture:
                // column 1 of 4 runs from 0.25 to 0.5.
                v.u2 = (fi + static_cast<float>(kCornerColumn[k])) / n;
                v.v2 = (fj + static_cast<float>(kCornerRow[k])) / n;
            }
            pieces_.push_back(std::move(piece));
        }
    }
}

GUI_BreakupCollection::~GUI_BreakupCollection() = default;

void GUI_BreakupCollection::Start()
{
    state_ = State::BREAKING;
    age_ = 0.0f;
}

void GUI_BreakupCollection::Render()
{
    if (state_ != State::BREAKING)
    {
        return;
    }
    const float frameTime = GetEffectClock().frameTime;
    age_ += frameTime;
    for (const auto& piece : pieces_)
    {
        if (piece->released)
        {
            continue;
        }
        // Placed before the release test, so a piece freed in this frame takes off from the ship's
        // current position.
        piece->PlaceOnShip(ship_.x, ship_.y, ship_.heading, ship_.sinHeading, ship_.cosHeading);
        if (piece->releaseDelay < age_)
        {
            piece->Release();
        }
    }
    visibleCount_ = 0;
    for (const auto& piece : pieces_)
    {
        if (piece->Draw(frameTime))
        {
            ++visibleCount_;
        }
    }
    // A piece still counts in the frame its alpha reaches 0, so the end is noticed one frame
    // later.
    if (visibleCount_ == 0)
    {
        state_ = State::FINISHED;
        return;
    }
    DrawPieces();
}

void GUI_BreakupCollection::DrawPieces() const
{
    D3DEngine& engine = GetD3DEngine();
    platform::GfxDevice* device = engine.Device();
    if (device == nullptr)
    {
        return;
    }
    // The mask's alpha (with the fade in the vertex colour) cuts the hull texture's picture.
    GUI_TwoTextureQuad::Begin(GUI_TwoTextureQuad::Addressing::CLAMP,
                              GUI_TwoTextureQuad::Colour::STAGE1_TEXTURE);
    engine.SetNormalBlending();
    engine.SetTexture(maskTexture_ != nullptr ? maskTexture_->texture : nullptr);
    device->SetTexture(1, shipTexture_ != nullptr ? shipTexture_->texture : nullptr);
    // The count is in triangles, two a piece. Faded pieces stay in the call with their zero-size
    // vertices, which keeps the array in one block.
    device->DrawPrimitiveUP(platform::PrimitiveType::TriangleList,
                            static_cast<int>(pieces_.size() * 2), vertices_.data(),
                            sizeof(GVertex2));
    GUI_TwoTextureQuad::End();
}
