/*
 * Finds a challenge's picture once, then paints it or a black square. Load sizes and centres the
 * sprite, takes the local file or downloads it, and names the texture to the sprite only after the
 * file has passed its check; Draw relies on the flag this leaves. The rectangle must be set before
 * Load, because the sprite is placed from it there and not again in Draw.
 */
#include "online/GUI_ChallengeThumbnail.h"

#include <filesystem>

#include "engine/D3DEngine.h"
#include "engine/GDebugLog.h"
#include "gui/BoxDrawing.h"
#include "online/SIM_Server.h"
#include "online/SIM_ThumbnailCheck.h"

void GUI_ChallengeThumbnail::Load(const std::string& id, SIM_Server& server)
{
    challengeId = id;
    available = false;
    // The side comes from the width alone: a rectangle 200 wide and 150 high gets a 200 x 200
    // picture, 25 over at top and bottom.
    const float side = static_cast<float>(rect.right - rect.left);
    sprite.width = side;
    sprite.height = side;
    sprite.SetPosition(static_cast<float>(rect.left + rect.right) / 2.0f,
                       static_cast<float>(rect.top + rect.bottom) / 2.0f);
    if (!SIM_Server::IsValidId(id))
        return;
    const std::string path = server.GetThumbnailPath(id);
    std::error_code ec;
    // With the error code a failed lookup counts as no file and leads to the download instead of
    // an exception.
    if (!std::filesystem::is_regular_file(path, ec) && !server.DownloadThumbnail(id))
        return;
    std::string why;
    if (!SIM_ThumbnailCheck::IsUsableFile(path, why))
    {
        GetDebugLog().WriteLine("Challenge thumbnail " + id + " not shown: " + why);
        // A refused picture must never reach the texture loader under its name.
        std::filesystem::remove(path, ec);
        return;
    }
    available = true;
    sprite.ChangeTexture(id + ".jpg");
}

void GUI_ChallengeThumbnail::Draw()
{
    DrawClientPanel(rect);
    if (available && sprite.texture != nullptr && sprite.texture->texture != nullptr)
    {
        sprite.Draw();
        return;
    }
    const float cx = static_cast<float>(rect.left + rect.right) / 2.0f;
    const float cy = static_cast<float>(rect.top + rect.bottom) / 2.0f;
    const float half = sprite.width / 2.0f;
    GetD3DEngine().DrawFilledRect(0xFF000000u,
                                  GRect{static_cast<int>(cx - half), static_cast<int>(cy - half),
                                        static_cast<int>(cx + half), static_cast<int>(cy + half)});
}
