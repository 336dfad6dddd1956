/*
 * Keeps three sets of stars and draws them through the global vertex batch with one texture. Build
 * fills every set at random from the battle map and screen sizes, and Render calls it whenever the
 * built flag is down. World and parallax stars keep fixed world positions that are projected each
 * frame, while screen stars hold pixel positions that Scroll shifts by the change in the map
 * centre since the last Render.
 */
#include "render/GUI_Starfield.h"

#include <cstdint>

#include "engine/CLoadedTexture.h"
#include "engine/GVertexBuffer.h"
#include "engine/ScreenSize.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"

// The object is constructed on the first call and lives until the program ends, so its stars and
// last camera centre persist between battles unless ReleaseBuffer drops the built flag.
GUI_Starfield& GetStarfield()
{
    static GUI_Starfield starfield;
    return starfield;
}

void GUI_Starfield::Build()
{
    GUI_EffectRandom& random = GetEffectRandom();
    const GUI_Map& map = GetBattleMap();
    const auto w = static_cast<float>(ScreenSize().width);
    const auto h = static_cast<float>(ScreenSize().height);
    for (Star& star : points_)
    {
        star.alpha = static_cast<int>(156.0f * random.Next() + 64.0f);
        star.x = random.Next() * map.mapWidth;
        star.y = random.Next() * map.mapHeight;
    }
    const float hw = map.mapWidth * 0.5f;
    const float hh = map.mapHeight * 0.5f;
    for (Star& star : parallax_)
    {
        star.depth = 0.375f * random.Next() + 0.125f;
        // The spread is the map width divided by depth, centred on the map's middle, because
        // Render multiplies offsets by depth again. With hw 100 and depth 0.5, x starts at -100
        // and spans 400, so it ends at 300.
        star.x = (hw - hw / star.depth) + random.Next() * (2.0f * hw / star.depth);
        star.y = (hh - hh / star.depth) + random.Next() * (2.0f * hh / star.depth);
        star.side = 6.0f * random.Next() + 2.0f;
        star.alpha = static_cast<int>((0.4f * random.Next() + 0.5f) * 255.0f);
    }
    for (std::size_t i = 0; i < screen_.size(); ++i)
    {
        screen_[i].side = 3.0f * random.Next() + 1.0f;
        screenX_[i] = random.Next() * w;
        screenY_[i] = random.Next() * h;
        screen_[i].alpha = static_cast<int>((0.5f * random.Next() + 0.5f) * 255.0f);
    }
    // Remembering the centre here makes the first scroll after a build zero instead of a jump from
    // an old camera position.
    lastCentreX_ = map.centreX;
    lastCentreY_ = map.centreY;
    built_ = true;
}

void GUI_Starfield::Scroll(float dx, float dy)
{
    const auto w = static_cast<float>(ScreenSize().width);
    const auto h = static_cast<float>(ScreenSize().height);
    for (std::size_t i = 0; i < screen_.size(); ++i)
    {
        float& y = screenY_[i];
        y -= dy;
        // A star leaving one edge returns at the opposite one with its overshoot kept: on a height
        // of 600, a y of 5 moved by a dy of 10 becomes -5 and then 595. At most one screen height
        // is added or taken per call.
        if (y > h)
        {
            y -= h;
        }
        else if (y < 0.0f)
        {
            y += h;
        }
        float& x = screenX_[i];
        x -= dx;
        if (x > w)
        {
            x -= w;
        }
        else if (x < 0.0f)
        {
            x += w;
        }
    }
}

void GUI_Starfield::Render(bool scroll)
{
    const GUI_Map& map = GetBattleMap();
    if (!built_)
    {
        Build();
    }
    if (scroll)
    {
        Scroll(map.centreX - lastCentreX_, map.centreY - lastCentreY_);
    }
    // Updated even when scrolling is off, so that switching it on again does not replay all the
    // movement made in between.
    lastCentreX_ = map.centreX;
    lastCentreY_ = map.centreY;
    // Looked up by name each frame: handles may be replaced between battles.
    CLoadedTexture* texture = FindOrLoadTexture("star.dds");
    GVertexBuffer& batch = GlobalVertexBuffer();
    SetBatchTexture(&texture);
    const auto w = static_cast<float>(ScreenSize().width);
    const auto h = static_cast<float>(ScreenSize().height);
    // Half the screen divided by zoom turns pixels into world units, giving the world point at
    // mid-screen: a left edge of 100, width 800 and zoom 2 give 300.
    const float camX = map.viewLeft + w / 2.0f / map.zoom;
    const float camY = map.viewTop + h / 2.0f / map.zoom;
    BaseSprite sprite;
    // The faint world stars: the star texture's bright centre, one pixel wide.
    for (const Star& star : points_)
    {
        const float sx = map.ToScreenX(star.x);
        const float sy = map.ToScreenY(star.y);
        if (sx < 0.0f || sy < 0.0f || sx > w || sy > h)
        {
            continue;
        }
        sprite.width = sprite.height = 1.5f;
        sprite.SetTextureCoords(0.4f, 0.4f, 0.6f, 0.6f);
        sprite.SetPosition(sx, sy);
        sprite.SetColor(star.alpha, 255, 255, 255);
        batch.AddVertices(sprite.vertices.data(), 4);
    }
    // The sprite is shared by all three loops and still holds the centre window from the first
    // one, so the full texture must be set again before the soft stars.
    sprite.SetTextureCoords(0.0f, 0.0f, 1.0f, 1.0f);
    for (const Star& star : parallax_)
    {
        sprite.width = sprite.height = star.side;
        // Scaling the offset from the camera by depth makes distant stars move less: 100 units
        // right of the camera at depth 0.5 and zoom 2 lands 100 pixels right of mid-screen, not
        // 200.
        sprite.SetPosition(w / 2.0f + star.depth * map.zoom * (star.x - camX),
                           h / 2.0f + star.depth * map.zoom * (star.y - camY));
        if (sprite.IsOnScreen())
        {
            sprite.SetColor(star.alpha, 255, 255, 255);
            batch.AddVertices(sprite.vertices.data(), 4);
        }
    }
    for (std::size_t i = 0; i < screen_.size(); ++i)
    {
        sprite.width = sprite.height = screen_[i].side;
        sprite.SetPosition(screenX_[i], screenY_[i]);
        sprite.SetColor(screen_[i].alpha, 255, 255, 255);
        batch.AddVertices(sprite.vertices.data(), 4);
    }
    batch.FlushWith(1);
}
