#pragma once
#include <string>
#include <vector>

// One piece a destroyed ship breaks into, as the hulk editor holds it: a rectangle of the
// hulk texture in edit-area pixels and the particle emitters on it.
struct GUI_HulkPiece
{
    struct Emitter
    {
        float x = 0.0f; // edit-area pixels
        float y = 0.0f;
        std::string name;
    };

    float x0 = 0.0f; // left
    float x1 = 0.0f; // right
    float y0 = 0.0f; // top
    float y1 = 0.0f; // bottom
    std::vector<Emitter> emitters;

    // Strictly inside: a point on an edge is not on the piece.
    bool Holds(float x, float y) const { return x0 < x && x < x1 && y0 < y && y < y1; }
};
