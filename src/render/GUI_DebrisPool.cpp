/*
 * Scatters explosion debris over two pools and moves, fades and draws it frame by frame.
 * SpawnDebrisBurst hands pieces to the pools in turn, and SpawnPiece asks TakeSlot for a slot and
 * fills it in. Render then runs the live pieces through UpdatePiece and DrawPiece, which also note
 * slots that TakeSlot may reuse. A slot number holds only until the next Compact, which reorders
 * the pool, so lists of slots can go stale. The used count must stay above the highest live slot,
 * or Render would pass that piece by.
 */
#include "render/GUI_DebrisPool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/CLoadedTexture.h"
#include "engine/ErrorFunctions.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"
#include "render/GUI_ParticleEmmiter.h"
#include "render/GUI_WreckageOptions.h"

namespace
{
constexpr int kSheetCells = 256;

// Which pool the next burst piece goes to.
bool& AlternationFlag()
{
    static bool first = true;
    return first;
}

bool FarOffScreen(const GUI_DebrisPool::Piece& piece)
{
    return GetBattleMap().IsOffScreen(piece.worldX, piece.worldY, piece.size + 200.0f);
}
} // namespace

std::array<GUI_DebrisPool, 2>& GetDebrisPools()
{
    static std::array<GUI_DebrisPool, 2> pools;
    return pools;
}

void ResetDebrisPools()
{
    for (GUI_DebrisPool& pool : GetDebrisPools())
    {
        pool.Reset();
    }
}

GUI_DebrisPool::GUI_DebrisPool()
{
    GUI_EffectRandom& random = GetEffectRandom();
    for (int i = 0; i < kPieces; ++i)
    {
        auto piece = std::make_unique<Piece>();
        piece->slot = i;
        piece->drift.blastResponse = 4.0f;
        piece->drift.blastReach = 65536.0f;
        piece->sizeFactor = random.Next();
        piece->fadeInZoom = 0.6f + 2.0f * (1.0f - piece->sizeFactor);
        pieces_[static_cast<std::size_t>(i)] = std::move(piece);
    }
    // The arrays start out as zeros and 0 is a real slot, so empty entries must be marked with -1.
    offScreenFree_.fill(-1);
    fadedFree_.fill(-1);
}

GUI_DebrisPool::~GUI_DebrisPool() = default;

void GUI_DebrisPool::Reset()
{
    cursor_ = 0;
    usedCount_ = 0;
    frameCounter_ = 0;
    for (auto& piece : pieces_)
    {
        piece->alive = false;
    }
    // Slots freed in the last battle would hand its next pieces out beyond the used count.
    offScreenFree_.fill(-1);
    fadedFree_.fill(-1);
}

int GUI_DebrisPool::LiveCount() const
{
    int n = 0;
    for (const auto& piece : pieces_)
    {
        n += piece->alive ? 1 : 0;
    }
    return n;
}

// Tries the cheapest source first. The faded list and the cursor give dead slots; when both fail
// every piece is alive, and the remaining steps pick a live one to overwrite: one noted as off
// screen, then one found off screen now, then a random one. The caller must set alive itself, as
// nothing here does.
int GUI_DebrisPool::TakeSlot(float size)
{
    for (int& entry : fadedFree_)
    {
        if (entry != -1)
        {
            const int slot = entry;
            entry = -1;
            // Compacting moves pieces under the recorded slots: one that names a live piece
            // now would tear a piece out of play, so it is only dropped.
            if (!pieces_[static_cast<std::size_t>(slot)]->alive)
            {
                return slot;
            }
        }
    }
    for (int step = 0; step < kPieces; ++step)
    {
        const int slot = (cursor_ + step) % kPieces;
        if (!pieces_[static_cast<std::size_t>(slot)]->alive)
        {
            cursor_ = slot;
            return slot;
        }
    }
    for (int& entry : offScreenFree_)
    {
        if (entry != -1)
        {
            const int slot = entry;
            entry = -1;
            return slot;
        }
    }
    for (int slot = 0; slot < kPieces; ++slot)
    {
        const Piece& piece = *pieces_[static_cast<std::size_t>(slot)];
        if (GetBattleMap().IsOffScreen(piece.worldX, piece.worldY, size + 200.0f))
        {
            return slot;
        }
    }
    return GetEffectRandom().NextInt() % kPieces;
}

void GUI_DebrisPool::SpawnPiece(float size, float angle, bool lasting, float x, float y, float dx,
                                float dy, int frameStart, int frameEnd)
{
    GUI_EffectRandom& random = GetEffectRandom();
    float direction = angle + 10.0f * random.Next() - 5.0f;
    direction = std::fmod(direction + 360.0f, 360.0f);
    const float speed = 0.1f + 0.9f * random.Next();
    float vx = speed * std::sin(direction * kDegreesToRadians);
    float vy = -speed * std::cos(direction * kDegreesToRadians);
    // The piece's own speed times 4 goes along the push, so a burst with a direction becomes a
    // cone: speed 0.5 at 90 degrees with push (0, -1) gives (0.5, -2), while push (0, 0) leaves
    // the ring.
    const float w = 4.0f * std::hypot(vx, vy);
    vx += w * dx;
    vy += w * dy;
    const int slot = TakeSlot(size);
    // A pool compacted since a slot was freed may hand out one beyond the used count.
    usedCount_ = std::max(usedCount_, slot + 1);
    // An empty or reversed range uses its start cell.
    const int span = frameEnd - frameStart;
    // The end cell is left out: 8 to 12 picks from 8, 9, 10 and 11.
    const int frame = span > 0 ? frameStart + random.NextInt() % span : frameStart;
    VLT_ASSERT(frame < kSheetCells);
    Piece& piece = *pieces_[static_cast<std::size_t>(slot)];
    piece.depth = 0.9f + 0.2f * random.Next();
    piece.alpha = 1.0f;
    piece.spin = 10.0f * random.Next() - 5.0f;
    // Keeps the sign, so the slowed piece still turns the same way: -4 has the floor -0.8.
    piece.minimumSpin = 0.2f * piece.spin;
    piece.worldX = x;
    piece.worldY = y;
    piece.velocityX = vx;
    piece.velocityY = vy;
    piece.angle = 360.0f * random.Next();
    piece.size = (piece.sizeFactor + 0.25f) * size;
    BaseSprite::SetFrame(std::clamp(frame, 0, kSheetCells - 1), piece.sprite, kSheetCells);
    piece.lasting = lasting || random.Chance(0.25f);
    piece.alive = true;
    // The slot may have held a settled or pushed piece, and UpdatePiece would leave a settled one
    // lying still.
    piece.settled = false;
    piece.pushActive = false;
}

void GUI_DebrisPool::UpdatePiece(int index)
{
    Piece& piece = *pieces_[static_cast<std::size_t>(index)];
    const float f = GetEffectClock().FrameStep();
    // The spin slows but never below a fifth of its start.
    const float slowed = piece.spin - f * piece.spin * 0.001f;
    piece.spin = std::abs(slowed) < std::abs(piece.minimumSpin) ? piece.minimumSpin : slowed;
    if (piece.settled)
    {
        return;
    }
    if (piece.pushActive)
    {
        piece.pushActive = piece.drift.Damp(f);
    }
    if (!piece.lasting)
    {
        // A step of 1 takes 0.002 off, so a fresh piece is gone after about 500 such steps.
        piece.alpha -= 0.002f * f;
        piece.size *= 1.0f - 0.004f * f;
        if (piece.alpha <= 0.0f)
        {
            piece.alive = false;
            for (int& entry : fadedFree_)
            {
                if (entry == -1)
                {
                    entry = index;
                    break;
                }
            }
        }
    }
    else if (std::abs(piece.velocityX) < 0.001f && std::abs(piece.velocityY) < 0.001f)
    {
        // Drag takes 2 percent a step, so a speed of 1 gets below 0.001 after about 342 steps of
        // length 1; after that only the spin is updated.
        piece.settled = true;
        piece.velocityX = piece.velocityY = 0.0f;
        return;
    }
    const float drag = 0.02f * f;
    piece.velocityX -= piece.velocityX * drag;
    piece.velocityY -= piece.velocityY * drag;
    piece.worldX += f * piece.velocityX;
    piece.worldY += f * piece.velocityY;
    if (piece.pushActive)
    {
        piece.worldX += f * piece.drift.velocityX;
        piece.worldY += f * piece.drift.velocityY;
    }
}

bool GUI_DebrisPool::DrawPiece(int index)
{
    Piece& piece = *pieces_[static_cast<std::size_t>(index)];
    const GUI_Map& map = GetBattleMap();
    if (map.zoom < piece.fadeInZoom)
    {
        return false;
    }
    if (FarOffScreen(piece))
    {
        // The piece stays alive and keeps its slot; TakeSlot turns to this list only when the pool
        // is full.
        for (int& entry : offScreenFree_)
        {
            if (entry == -1)
            {
                entry = index;
                break;
            }
        }
        return false;
    }
    piece.Project();
    piece.sprite.width = piece.sprite.height = piece.size * map.zoom;
    piece.sprite.angle = piece.angle;
    piece.sprite.SetPositionFast(piece.screenX, piece.screenY);
    if (!piece.sprite.IsOnScreen())
    {
        return false;
    }
    piece.angle += piece.spin * GetEffectClock().FrameStep();
    if (piece.angle > 360.0f)
    {
        piece.angle -= 360.0f;
    }
    if (piece.angle < 0.0f)
    {
        piece.angle += 360.0f;
    }
    // Pieces blend in over one unit of zoom: with fadeInZoom 1.6 and zoom 2.1 a piece of alpha 1
    // gets 127 of 255.
    const float l = std::clamp(map.zoom - piece.fadeInZoom, 0.0f, 1.0f);
    const auto alpha = static_cast<std::uint32_t>(std::clamp(piece.alpha * l, 0.0f, 1.0f) * 255.0f);
    for (GVertex& v : piece.sprite.vertices)
    {
        v.color = (alpha << 24) | 0xFFFFFFu;
    }
    GlobalVertexBuffer().AddVertices(piece.sprite.vertices.data(), 4);
    return true;
}

void GUI_DebrisPool::Render()
{
    CLoadedTexture* texture = FindOrLoadTexture("debris.dds");
    GVertexBuffer& batch = GlobalVertexBuffer();
    SetBatchTexture(&texture);
    for (int i = 0; i < usedCount_; ++i)
    {
        if (!pieces_[static_cast<std::size_t>(i)]->alive)
        {
            continue;
        }
        UpdatePiece(i);
        // UpdatePiece may have just faded the piece out.
        if (pieces_[static_cast<std::size_t>(i)]->alive)
        {
            DrawPiece(i);
        }
    }
    batch.FlushWith(0);
    ++frameCounter_;
    // Must come after the loop, which walks by index. The counter also runs while 1000 slots or
    // fewer are in use, so passing that mark can compact at once; after that, 101 frames go by
    // before Render does it again.
    if (usedCount_ > 1000 && frameCounter_ > 100)
    {
        Compact();
    }
}

// Only the pointers move, so a Piece keeps its address while its index changes: with slots 1 and 3
// alive out of 0 to 3, the order becomes 1, 3, 0, 2 and the used count 2. The free lists are not
// rewritten.
void GUI_DebrisPool::Compact()
{
    // Stable: live pieces first, then the dead, each in their old order.
    std::stable_partition(pieces_.begin(), pieces_.end(),
                          [](const std::unique_ptr<Piece>& piece) { return piece->alive; });
    usedCount_ = LiveCount();
    frameCounter_ = 0;
}

bool GUI_DebrisPool::HitTest(float sx, float sy)
{
    const GUI_Map& map = GetBattleMap();
    for (auto& owned : pieces_)
    {
        Piece& piece = *owned;
        if (!piece.alive || !piece.settled || FarOffScreen(piece))
        {
            continue;
        }
        piece.Project();
        piece.sprite.width = piece.sprite.height = piece.size * map.zoom;
        piece.sprite.SetPositionFast(piece.screenX, piece.screenY);
        if (!piece.sprite.IsOnScreen())
        {
            continue;
        }
        const float dx = piece.screenX - sx;
        const float dy = piece.screenY - sy;
        // Hit radius in screen pixels: 16 at zoom 2, whatever the size of the piece.
        const float r = 8.0f * map.zoom;
        if (dx * dx + dy * dy >= r * r)
        {
            continue;
        }
        // Taken back from the projected point, so the burst appears where the piece is drawn.
        SpawnParticleEffect("debris_destroyed", map.ToWorldX(piece.screenX),
                            map.ToWorldY(piece.screenY), 0.0f, 0.0f);
        piece.alive = false;
        return true;
    }
    return false;
}

void GUI_DebrisPool::ApplyBlast(float power, float x, float y)
{
    for (auto& owned : pieces_)
    {
        Piece& piece = *owned;
        if (!piece.alive)
        {
            continue;
        }
        if (piece.drift.ApplyBlast(power, x, y, piece.worldX, piece.worldY))
        {
            piece.pushActive = true;
            piece.settled = false;
        }
    }
}

// The end cell comes before the start cell here, the reverse of SpawnPiece. The direction is
// brought to length 1, so (3, 4) pushes like (0.6, 0.8) and its length has no effect; a zero
// direction skips the division and gives an even ring. Eight pieces start 45 degrees apart from a
// random angle.
void SpawnDebrisBurst(int count, float size, int frameEnd, int frameStart, bool lasting, float x,
                      float y, float dx, float dy)
{
    // A count of 0 must not reach the division below.
    if (!GetWreckageOptions().debris || count <= 0)
    {
        return;
    }
    const float step = 360.0f / static_cast<float>(count);
    float angle = GetEffectRandom().Range(0.0f, 360.0f);
    const float length = std::hypot(dx, dy);
    if (length > 0.0f)
    {
        dx /= length;
        dy /= length;
    }
    auto& pools = GetDebrisPools();
    bool& first = AlternationFlag();
    for (int i = 0; i < count; ++i)
    {
        GUI_DebrisPool& pool = first ? pools[0] : pools[1];
        first = !first;
        pool.SpawnPiece(size, angle, lasting, x, y, dx, dy, frameStart, frameEnd);
        angle += step;
        if (angle > 360.0f)
        {
            angle -= 360.0f;
        }
    }
}
