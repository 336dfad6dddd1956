#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/GfxProgram.h"

// Effect files (.fx) of this game: GLSL programs for the drawing device with named float
// parameters.
//
// Format (plain text):
//   - Lines before the first directive are a free-form header (comments, notes).
//   - "@technique NAME" starts a technique; a file without one has a single technique.
//   - "@vertex" and "@fragment" start the vertex and fragment bodies of the current
//     technique; a body runs to the next directive line. Each technique needs a fragment
//     body; without a vertex body the standard pre-transformed vertex stage is used.
//   - The bodies are GLSL 3.30 without the #version line; see GfxProgram.h for what is
//     declared for them (vColor, vTex0, vTex1, fragColor, Texture0, Texture1, ...).
//   - Every "uniform float NAME;" of a program is a parameter the game sets by NAME.
// Example:
//   Glow effect for shields.
//   @technique Glow
//   @fragment
//   uniform float Strength;
//   void main() { fragColor = texture(Texture0, vTex0) * vColor * Strength; }
namespace platform
{
class GfxEffect
{
public:
    struct Technique
    {
        std::string name;
        std::unique_ptr<GfxProgram> program;
    };

    // Reads and builds every technique (needs a current GL context). Any technique that
    // does not build fails the whole file, with the reason in error.
    static std::unique_ptr<GfxEffect>
    LoadFile(const std::string& path, std::weak_ptr<GfxDeviceLife> life, std::string& error);
    static std::unique_ptr<GfxEffect>
    LoadText(const std::string& text, std::weak_ptr<GfxDeviceLife> life, std::string& error);

    // The first technique with a program, or nullptr.
    GfxProgram* FirstValidTechnique() const;
    const std::vector<Technique>& Techniques() const { return techniques_; }
    // Sets the parameter in every technique that has it; false when none has.
    bool SetFloat(const std::string& name, float value);

private:
    std::vector<Technique> techniques_;
};
} // namespace platform
