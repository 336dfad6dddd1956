/*
 * Builds GL programs from shader bodies and sets their parameters. Build puts a fixed prelude
 * before each body, compiles and links the two stages, ties the samplers to texture units and
 * records the float uniforms by name, which is what SetFloat later searches. These calls need a
 * current GL context. Code that must make the program current to write a uniform puts the previous
 * one back, so the caller's binding survives.
 */
#include "platform/GfxProgram.h"

#include <epoxy/gl.h>

#include "platform/GfxDevice.h"

namespace platform
{
namespace
{
// A body follows the #version line, so it must not bring its own. ScreenToClip adds 0.5 - 1/64 =
// 0.484375: a quad from x = 0 to 10 has its edges at 0.484 and 10.484, so it covers the centres
// 0.5 to 9.5, which are pixels 0 to 9. y is not flipped: small y lands at clip -1, GL's first row.
const char* const kVertexPrelude = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aTex0;
layout(location = 3) in vec2 aTex1;
uniform vec2 uTargetSize;
out vec4 vColor;
out vec2 vTex0;
out vec2 vTex1;
// Pixel centres sit on whole coordinates; the small pull towards the top left makes edges
// that pass exactly through centres include the left/top pixel and exclude the right/bottom.
vec4 ScreenToClip(vec4 position)
{
    vec2 window = position.xy + vec2(0.5 - 1.0 / 64.0);
    return vec4(window / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
#line 1
)";

const char* const kStandardVertexBody = R"(
void main()
{
    gl_Position = ScreenToClip(aPosition);
    vColor = aColor;
    vTex0 = aTex0;
    vTex1 = aTex1;
}
)";

// The in variables must match the vertex prelude's outputs in name and type, or the program will
// not link.
const char* const kFragmentPrelude = R"(#version 330 core
in vec4 vColor;
in vec2 vTex0;
in vec2 vTex1;
out vec4 fragColor;
uniform sampler2D Texture0;
uniform sampler2D Texture1;
#line 1
)";

// The compiler's log of a shader or the linker's of a program: GL asks both the same way,
// through the getters of the object's kind. The text keeps the terminating NUL GL counts.
std::string InfoLog(GLuint object, PFNGLGETSHADERIVPROC getParameter,
                    PFNGLGETSHADERINFOLOGPROC getLog)
{
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // At least one character, so the buffer is never empty even when GL reports a log length of 0.
    std::string log(size_t(std::max(length, 1)), '\0');
    getLog(object, length, nullptr, log.data());
    return log;
}

uint32_t CompileShader(GLenum type, const std::string& source, std::string& error)
{
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    // Starts as a failure, so a query that GL rejects without writing a result is not taken for
    // success.
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        error = (type == GL_VERTEX_SHADER ? "vertex program: " : "fragment program: ") +
                InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

std::unique_ptr<GfxProgram> GfxProgram::Build(const std::string& vertexBody,
                                              const std::string& fragmentBody,
                                              std::weak_ptr<GfxDeviceLife> life, std::string& error)
{
    const std::string vertexSource =
        std::string(kVertexPrelude) + (vertexBody.empty() ? kStandardVertexBody : vertexBody);
    const std::string fragmentSource = std::string(kFragmentPrelude) + fragmentBody;
    const GLuint vs = CompileShader(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs)
        return nullptr;
    const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs)
    {
        glDeleteShader(vs);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are still attached, so this only marks them; GL frees them when the program
    // itself is deleted. Doing it before the link check covers both outcomes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        // The log belongs to the program, so it is read before the delete.
        error = "link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(program);
        return nullptr;
    }

    std::unique_ptr<GfxProgram> result(new GfxProgram());
    result->life_ = std::move(life);
    result->program_ = program;
    // -1 when the vertex body does not use uTargetSize; GL ignores writes to that location.
    result->targetSize_ = glGetUniformLocation(program, "uTargetSize");
    result->standardVertexStage_ = vertexBody.empty();
    // glUniform1i writes to the current program, hence the switch and the restore below. Samplers
    // start at unit 0, so without this Texture1 would read the same unit as Texture0.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(program);
    const GLint texture0 = glGetUniformLocation(program, "Texture0");
    const GLint texture1 = glGetUniformLocation(program, "Texture1");
    if (texture0 >= 0)
        glUniform1i(texture0, 0);
    if (texture1 >= 0)
        glUniform1i(texture1, 1);
    glUseProgram(GLuint(previous));

    GLint count = 0;
    GLint longest = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::string name(size_t(std::max(longest, 1)), '\0');
    for (GLint i = 0; i < count; ++i)
    {
        GLsizei nameLength = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, GLuint(i), GLsizei(name.size()), &nameLength, &size, &type,
                           name.data());
        // Only single floats become parameters, which leaves out uTargetSize and the samplers. A
        // uniform the linker dropped as unused is not listed, so SetFloat returns false for it.
        if (type == GL_FLOAT && size == 1)
        {
            const std::string uniform(name.data(), size_t(nameLength));
            // The index i is not a location, so the location is asked for by name.
            result->floats_[uniform] = glGetUniformLocation(program, uniform.c_str());
        }
    }
    return result;
}

GfxProgram::~GfxProgram()
{
    // Once life has expired, no GL call is made. Otherwise the device forgets this program while
    // its GL name still exists, and only then is the name deleted.
    const auto life = life_.lock();
    if (!life)
        return;
    if (life->device)
        life->device->ForgetProgram(this);
    glDeleteProgram(program_);
}

bool GfxProgram::SetFloat(const std::string& name, float value)
{
    const auto found = floats_.find(name);
    if (found == floats_.end())
        return false;
    // The value is kept in the program object, so it holds for later draws until it is set again.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(program_);
    glUniform1f(found->second, value);
    glUseProgram(GLuint(previous));
    return true;
}

int GfxProgram::UniformLocation(const char* name) const
{
    return glGetUniformLocation(program_, name);
}
} // namespace platform
