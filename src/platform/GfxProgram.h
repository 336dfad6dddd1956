#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace platform
{
struct GfxDeviceLife;

// A linked GL program behind the shared pre-transformed vertex stage.
//
// Both stages are written as GLSL 3.30 bodies; the prelude declares for them:
//   vertex:   in vec4 aPosition (x, y, z, 1/w in screen pixels); in vec4 aColor (RGBA);
//             in vec2 aTex0, aTex1; out vec4 vColor; out vec2 vTex0, vTex1;
//             uniform vec2 uTargetSize; vec4 ScreenToClip(vec4 position).
//   fragment: in vec4 vColor; in vec2 vTex0, vTex1; out vec4 fragColor;
//             uniform sampler2D Texture0, Texture1 (the textures bound to stages 0 and 1).
// An empty vertex body gives the standard stage, which passes everything through.
class GfxProgram
{
public:
    ~GfxProgram();
    GfxProgram(const GfxProgram&) = delete;
    GfxProgram& operator=(const GfxProgram&) = delete;

    // Needs a current GL context. On failure gives nothing and the compiler's log.
    static std::unique_ptr<GfxProgram> Build(const std::string& vertexBody,
                                             const std::string& fragmentBody,
                                             std::weak_ptr<GfxDeviceLife> life, std::string& error);

    // Sets a float uniform by name; false when the program has no such float.
    bool SetFloat(const std::string& name, float value);
    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
    int UniformLocation(const char* name) const;
    uint32_t GlProgram() const { return program_; }
    int TargetSizeLocation() const { return targetSize_; }
    // True when built without a vertex body of its own: vertices are screen positions.
    bool StandardVertexStage() const { return standardVertexStage_; }

private:
    GfxProgram() = default;
    std::weak_ptr<GfxDeviceLife> life_;
    uint32_t program_ = 0;
    int targetSize_ = -1;
    bool standardVertexStage_ = true;
    std::unordered_map<std::string, int> floats_;
};
} // namespace platform
