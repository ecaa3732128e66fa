/*
 * Holds the GLSL sources and turns a vertex and fragment pair into a linked program. Link compiles
 * both stages through Compile, logs what goes wrong and returns 0 on failure, so callers need only
 * test the id. The attribute locations and uniform names in the sources are a contract with the
 * C++ code that sets up the vertex layouts and looks the uniforms up by name; change both sides
 * together.
 */
#include "engine/render/gl_shaders.h"

#include <epoxy/gl.h>

#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {

// Returns the shader name, or 0 after logging the compiler's message, cut to the size of the
// buffer. The source must be null-terminated, as no length is passed.
GLuint Compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("GlShaders::Compile", "{}", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Wind is added in world space but grows with the square of the height in the mesh's own space: at
// height 1 the factor is 0.02, at height 5 it is 0.5, and below the origin it is 0. The ambient
// term runs from 1.0 for a normal pointing up, through 0.85 sideways, to 0.7 pointing down.
const char* const GlShaders::MESH_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uWind;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    // Wind bends what stands above the object's origin, more the higher it is.
    float height = max(aPosition.y, 0.0);
    world.xyz += uWind.xyz * (0.02 * height * height);
    vec4 color = uColor * aColor;
    if (uLit == 1) {
        vec3 n = normalize(uNormalMatrix * aNormal);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        // A touch of sky from above keeps shaded faces apart from each other.
        vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
        color.rgb *= ambient + uLightColor * diffuse;
    }
    vColor = color;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
})";

const char* const GlShaders::MESH_FRAGMENT = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
})";

// Space is cut into cells 1/14 of a unit wide, each with a fixed pseudo-random value from 0 up to
// but not including 1. At 0.3 roughly three cells in ten vanish, and at 1 all do. The cells are
// fixed in the world, so the pattern slides over a mesh that moves.
const char* const GlShaders::DISSOLVE_FRAGMENT = R"(#version 330 core
in vec4 vColor;
in vec3 vWorld;
uniform float uDissolve;
out vec4 fragColor;
float Noise(vec3 p) {
    return fract(sin(dot(floor(p * 14.0), vec3(12.9898, 78.233, 37.719))) * 43758.5453);
}
void main() {
    if (Noise(vWorld) < uDissolve) discard;
    fragColor = vColor;
})";

// The gradient follows a power curve, which interpolation between only two rows would flatten into
// a straight line. Halfway up, the mix is 0.5 to the power 0.8, about 0.57. DrawSky uses this
// number for both the uniform and the vertex count.
const int GlShaders::SKY_BANDS = 16;

// A strip of SKY_BANDS bands: vertex 2k is the left end of row k, 2k + 1 its right end.
const char* const GlShaders::SKY_VERTEX = R"(#version 330 core
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform float uBands;
out vec4 vColor;
void main() {
    float height = float(gl_VertexID / 2) / uBands;
    float across = float(gl_VertexID % 2);
    vColor = mix(uHorizon, uTop, pow(height, 0.8));
    gl_Position = vec4(across * 2.0 - 1.0, height * 2.0 - 1.0, 1.0, 1.0);
})";

const char* const GlShaders::SKY_FRAGMENT = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
})";

// Positions are in pixels from the bottom-left corner. On a screen 1920 wide, x = 0 becomes -1,
// 960 becomes 0 and 1920 becomes 1.
const char* const GlShaders::UI_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

const char* const GlShaders::UI_FLAT_FRAGMENT = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
})";

const char* const GlShaders::UI_TEXTURED_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
})";

unsigned GlShaders::Link(const char* vertex, const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        // The stage that did compile is not needed any more (deleting 0 does nothing).
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader attached to a program is only marked for deletion, so it goes when the program does
    // and nobody has to keep its name.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error("GlShaders::Link", "{}", log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace Vantoro::Engine
