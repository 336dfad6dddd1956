/*
 * Creates the game window and gives it icons made from one picture. The picture is decoded once
 * and resampled to a large and a small icon, which are handed to the platform window, so the
 * window has to exist first. A window that cannot be created is fatal, while an icon that cannot
 * be made is only logged.
 */
#include "engine/GameWindow.h"

#include "engine/GDebugLog.h"
#include "engine/SystemFunctions.h"
#include "platform/ImageFile.h"

#include <algorithm>
#include <array>

namespace
{
// The picture shrunk (or grown) to size x size: each new pixel is the area-weighted average of
// the picture's pixels under it, with colour weighted by alpha so clear pixels do not darken
// the edges.
platform::WindowIcon Resampled(int width, int height, const std::vector<uint8_t>& rgba, int size)
{
    platform::WindowIcon icon;
    icon.width = size;
    icon.height = size;
    icon.rgba.resize(static_cast<size_t>(size) * size * 4);
    // Source pixels per icon pixel, which may be fractional. From 100 to 64 pixels the step is
    // 1.5625, so icon pixel 1 covers 1.5625 to 3.125 and takes 0.4375 of source pixel 1, all of
    // pixel 2 and 0.125 of pixel 3.
    const double sx = static_cast<double>(width) / size;
    const double sy = static_cast<double>(height) / size;
    for (int y = 0; y < size; ++y)
    {
        const double top = y * sy;
        const double bottom = top + sy;
        for (int x = 0; x < size; ++x)
        {
            const double left = x * sx;
            const double right = left + sx;
            std::array<double, 4> sum{};
            double area = 0.0;
            for (int py = static_cast<int>(top); py < height && py < bottom; ++py)
            {
                const double h = std::min<double>(py + 1, bottom) - std::max<double>(py, top);
                for (int px = static_cast<int>(left); px < width && px < right; ++px)
                {
                    const double w =
                        (std::min<double>(px + 1, right) - std::max<double>(px, left)) * h;
                    const uint8_t* p = &rgba[(static_cast<size_t>(py) * width + px) * 4];
                    const double alpha = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c] * alpha * w;
                    sum[3] += p[3] * w;
                    area += w;
                }
            }
            uint8_t* out = &icon.rgba[(static_cast<size_t>(y) * size + x) * 4];
            const double alphaSum = sum[3] / 255.0;
            // Dividing by the summed alpha undoes the weighting. An opaque red pixel and a clear
            // one in equal parts keep red at 255, and the alpha below becomes 128.
            for (int c = 0; c < 3; ++c)
                out[c] = alphaSum > 0.0
                             ? static_cast<uint8_t>(std::clamp(sum[c] / alphaSum + 0.5, 0.0, 255.0))
                             : 0;
            out[3] =
                area > 0.0 ? static_cast<uint8_t>(std::clamp(sum[3] / area + 0.5, 0.0, 255.0)) : 0;
        }
    }
    return icon;
}
} // namespace

std::optional<GameWindowIcons> LoadGameWindowIcons(const std::string& path, std::string& error)
{
    std::optional<platform::DecodedImage> picture = platform::DecodeImageFile(path, error);
    if (!picture)
        return std::nullopt;
    // Resampled reads four bytes per pixel with alpha last, so other formats are refused here.
    if (picture->format != platform::PixelFormat::A8R8G8B8 &&
        picture->format != platform::PixelFormat::X8R8G8B8)
    {
        error = "a compressed picture";
        return std::nullopt;
    }
    // The first level is the one that has the picture's full width and height.
    const std::vector<uint8_t>& pixels = picture->levels.front();
    return GameWindowIcons{
        Resampled(picture->width, picture->height, pixels, kLargeWindowIconSize),
        Resampled(picture->width, picture->height, pixels, kSmallWindowIconSize)};
}

bool SetGameWindowIcon(const std::string& path)
{
    std::string error;
    const std::optional<GameWindowIcons> icons = LoadGameWindowIcons(path, error);
    if (!icons)
    {
        GetDebugLog().WriteLine("Window icon not set: " + path + ": " + error);
        return false;
    }
    if (!platform::SetWindowIcons(icons->large, icons->small))
    {
        GetDebugLog().WriteLine("Window icon not set: the window took no icon");
        return false;
    }
    return true;
}

bool CreateGameWindow(bool windowed)
{
    platform::WindowSettings settings;
    settings.title = "Veltrane";
    settings.width = 1280;
    settings.height = 1024;
    settings.fullscreen = !windowed;
    // The game shows the system's arrow, wait and hand cursors, chosen each frame.
    settings.systemCursor = true;
    std::string error;
    if (!platform::CreatePlatformWindow(settings, error))
    {
        GetDebugLog().LogError("CreateWindow: " + error);
        FatalWindowsError("CreateWindow");
    }
    // The result is ignored on purpose of control flow: the game runs on without its own icon.
    SetGameWindowIcon(kGameWindowIconPicture);
    return true;
}
