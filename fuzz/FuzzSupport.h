#pragma once
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include <unistd.h>

// A scratch file per fuzzing process for the readers that only take a path.
inline const std::string& FuzzScratchPath()
{
    static const std::string path = "/tmp/veltrane-fuzz-" + std::to_string(getpid()) + ".txt";
    return path;
}

inline const std::string& WriteFuzzInput(const uint8_t* data, size_t size)
{
    std::ofstream out(FuzzScratchPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return FuzzScratchPath();
}
