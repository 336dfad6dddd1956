#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/GTexture9.h"

// Textures made from the picture files of one folder, kept after the engine releases its
// textures so that making the same texture again neither decodes nor uploads it, while the
// file's size and time stay what they were when it was made. A process that makes and
// releases the same textures over and over (a test run) names the install's data folder,
// which nothing writes to while it runs; the game makes each texture once a device and names
// none, keeping nothing.
class GKeptPictures
{
public:
    // Keeps what comes from files below folder; an empty name keeps nothing.
    void SetFolder(const std::string& folder);
    // Notes the file a texture is being made from, when it lies below the folder.
    void Made(const std::string& path);
    // Keeps a released texture made from the file at path, when that file was noted. The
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
        std::unique_ptr<GTexture9> texture;
    };
    static bool StampOf(const std::string& path, Stamp& stamp);

    std::string prefix_;
    std::map<std::string, Kept> kept_;
};
