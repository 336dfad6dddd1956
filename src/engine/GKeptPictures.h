#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/GTexture9.h"
#include "platform/ImageFile.h"

// Pictures decoded from the files of one folder, and the textures made from them, kept after
// the engine releases its textures so that making the same texture again neither decodes nor
// uploads it, while the file's size and time stay the same. A process that makes and
// releases the same textures over and over (a test run) names the install's data folder,
// which nothing writes to while it runs; the game makes each texture once a device and
// names none, keeping nothing.
class GKeptPictures
{
public:
    // Keeps what comes from files below folder; an empty name keeps nothing.
    void SetFolder(const std::string& folder);
    // The picture kept for path, when its file is still the one it was decoded from.
    std::shared_ptr<const platform::DecodedImage> Find(const std::string& path);
    // Keeps what was decoded from path (when it lies below the folder) and hands it back.
    std::shared_ptr<const platform::DecodedImage> Keep(const std::string& path,
                                                       platform::DecodedImage image);
    // Keeps a released texture made from the file at path, when its picture is kept. The
    // caller has already cut the device's ties to it.
    void Park(const std::string& path, std::unique_ptr<GTexture9> texture);
    // The texture parked for path, when its file is still the one it was made from.
    std::unique_ptr<GTexture9> TakeTexture(const std::string& path);
    // Lets every parked texture go, before its device is reset or released.
    void DropTextures();

private:
    struct Stamp
    {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
        bool operator==(const Stamp&) const = default;
    };
    struct Kept
    {
        Stamp stamp;
        std::shared_ptr<const platform::DecodedImage> image;
        std::unique_ptr<GTexture9> texture;
    };
    static bool StampOf(const std::string& path, Stamp& stamp);
    // The entry of path when its file is unchanged since.
    Kept* Current(const std::string& path);

    std::string prefix_;
    std::map<std::string, Kept> kept_;
};
