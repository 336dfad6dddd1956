#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

// A scratch file per fuzzing process for the readers that only take a path; removed at exit.
inline const std::string& FuzzScratchPath()
{
    struct Scratch
    {
        std::string path = "/tmp/veltrane-fuzz-" + std::to_string(getpid()) + ".txt";
        ~Scratch() { std::remove(path.c_str()); }
    };
    static const Scratch scratch;
    return scratch.path;
}

inline const std::string& WriteFuzzInput(const uint8_t* data, size_t size)
{
    std::ofstream out(FuzzScratchPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return FuzzScratchPath();
}
