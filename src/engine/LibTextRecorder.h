#pragma once
#include <memory>
#include <vector>

#include "engine/LibTextChunk.h"

// Owned by a screen that records its texts: while the text renderer uses it, draw calls are
// recorded (Record), drawn as usual (Draw) or dropped (Suppress).
class LibTextRecorder
{
public:
    enum Mode
    {
        Record = 0,
        Draw = 1,
        Suppress = 2
    };

    std::vector<std::unique_ptr<LibTextChunk>> chunks;
    int mode = Record;
};
