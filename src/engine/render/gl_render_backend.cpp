#include "engine/render/gl_render_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/render/ui_draw_list.h"
#include "engine/render/window.h"

namespace Vantoro::Engine {
namespace {

const char* MESH_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uWind;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    // Wind bends what stands above the object's origin, more the higher it is.
    float height = max(aPosition.y, 0.0);
    world.xyz += uWind.xyz * (0.02 * height * height);
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
})";

const char* MESH_FRAGMENT = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uDissolve;
out vec4 fragColor;
float Noise(vec3 p) {
    return fract(sin(dot(floor(p * 14.0), vec3(12.9898, 78.233, 37.719))) * 43758.5453);
}
void main() {
    if (uDissolve > 0.0 && Noise(vWorld) < uDissolve) discard;
    vec4 color = uColor * vColor;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        // A touch of sky from above keeps shaded faces apart from each other.
        vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
        color.rgb *= ambient + uLightColor * diffuse;
    }
    fragColor = color;
})";

const char* SKY_VERTEX = R"(#version 330 core
out float vHeight;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vHeight = corner.y;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
})";

const char* SKY_FRAGMENT = R"(#version 330 core
in float vHeight;
uniform vec4 uTop;
uniform vec4 uHorizon;
out vec4 fragColor;
void main() {
    fragColor = mix(uHorizon, uTop, pow(clamp(vHeight, 0.0, 1.0), 0.8));
})";

const char* UI_VERTEX = R"(#version 330 core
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

const char* UI_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uTextured;
out vec4 fragColor;
void main() {
    fragColor = uTextured == 1 ? vColor * texture(uTexture, vUv) : vColor;
})";

GLuint Compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("GlRenderBackend::Compile", "{}", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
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
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error("GlRenderBackend::Link", "{}", log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
};

// Rows come from OpenGL bottom-up; images are stored top-down.
void FlipRows(std::vector<std::uint8_t>& pixels, int width, int height) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> row(stride);
    for (int y = 0; y < height / 2; ++y) {
        auto* a = pixels.data() + static_cast<std::size_t>(y) * stride;
        auto* b = pixels.data() + static_cast<std::size_t>(height - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

}  // namespace

struct GlRenderBackend::GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::uint64_t revision = 0;
    GLsizei indexCount = 0;
    GLenum mode = GL_TRIANGLES;
    void Delete() {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
        glDeleteVertexArrays(1, &vao);
    }
};

struct GlRenderBackend::GpuTarget {
    GLuint framebuffer = 0, color = 0, depth = 0;
    void Delete() {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &color);
        glDeleteRenderbuffers(1, &depth);
    }
};

struct GlRenderBackend::Programs {
    GLuint mesh = 0, sky = 0, ui = 0;
    GLuint emptyVao = 0, uiVao = 0, uiVbo = 0;
    struct {
        GLint model, viewProjection, normalMatrix, wind, color, lit, lightDirection, lightColor, ambient, dissolve;
    } m{};
    GLint skyTop = -1, skyHorizon = -1, uiScreen = -1, uiTextured = -1, uiTexture = -1;
    void Delete() {
        glDeleteProgram(mesh);
        glDeleteProgram(sky);
        glDeleteProgram(ui);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &uiVao);
        glDeleteBuffers(1, &uiVbo);
    }
};

GlRenderBackend::GlRenderBackend(Window& window) : window_(window), contextAlive_(window.contextAlive()) {}

GlRenderBackend::~GlRenderBackend() {
    // When the window went first, its context took every GL object with it.
    if (!*contextAlive_) return;
    for (auto& [id, mesh] : meshes_) mesh->Delete();
    for (auto& [id, target] : targets_) target->Delete();
    for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.first);
    if (programs_) programs_->Delete();
}

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(Window& window) {
    if (epoxy_gl_version() < 33) {
        Log::Error("GlRenderBackend::Create", "OpenGL {} is older than 3.3", epoxy_gl_version());
        return nullptr;
    }
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend(window));
    if (!backend->Init()) return nullptr;
    return backend;
}

bool GlRenderBackend::Init() {
    auto p = std::make_unique<Programs>();
    p->mesh = Link(MESH_VERTEX, MESH_FRAGMENT);
    p->sky = Link(SKY_VERTEX, SKY_FRAGMENT);
    p->ui = Link(UI_VERTEX, UI_FRAGMENT);
    if (!p->mesh || !p->sky || !p->ui) {
        p->Delete();
        return false;
    }
    auto u = [&](const char* name) { return glGetUniformLocation(p->mesh, name); };
    p->m = {u("uModel"), u("uViewProjection"), u("uNormalMatrix"), u("uWind"), u("uColor"),
            u("uLit"), u("uLightDirection"), u("uLightColor"), u("uAmbient"), u("uDissolve")};
    p->skyTop = glGetUniformLocation(p->sky, "uTop");
    p->skyHorizon = glGetUniformLocation(p->sky, "uHorizon");
    p->uiScreen = glGetUniformLocation(p->ui, "uScreen");
    p->uiTextured = glGetUniformLocation(p->ui, "uTextured");
    p->uiTexture = glGetUniformLocation(p->ui, "uTexture");
    glGenVertexArrays(1, &p->emptyVao);
    glGenVertexArrays(1, &p->uiVao);
    glGenBuffers(1, &p->uiVbo);
    glBindVertexArray(p->uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, p->uiVbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    programs_ = std::move(p);
    return true;
}

Vec2 GlRenderBackend::screenSize() const { return window_.drawableSize(); }

void GlRenderBackend::BeginFrame() { currentBlend_ = -1; }

GlRenderBackend::GpuTarget& GlRenderBackend::TargetFor(RenderTexture& target) {
    auto& slot = targets_[target.colorTexture().id()];
    if (slot) return *slot;
    slot = std::make_unique<GpuTarget>();
    glGenTextures(1, &slot->color);
    glBindTexture(GL_TEXTURE_2D, slot->color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width(), target.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &slot->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, slot->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width(), target.height());
    glGenFramebuffers(1, &slot->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, slot->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, slot->color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, slot->depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("GlRenderBackend::TargetFor", "render texture {}x{} is incomplete", target.width(), target.height());
    return *slot;
}

void GlRenderBackend::BeginPass(const CameraView& view, const PassClear& clear, RenderTexture* target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target ? TargetFor(*target).framebuffer : 0);
    passSize_ = target ? Vec2(target->width(), target->height()) : screenSize();
    glViewport(0, 0, static_cast<GLsizei>(passSize_.x), static_cast<GLsizei>(passSize_.y));
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    GLbitfield bits = 0;
    if (clear.color) {
        glClearColor(clear.clearColor.r, clear.clearColor.g, clear.clearColor.b, clear.clearColor.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clear.depth) bits |= GL_DEPTH_BUFFER_BIT;
    if (bits) glClear(bits);
    if (clear.sky) DrawSky(clear);
    viewProjection_ = view.viewProjection;
    currentBlend_ = -1;
}

void GlRenderBackend::DrawSky(const PassClear& clear) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(programs_->sky);
    glUniform4fv(programs_->skyTop, 1, glm::value_ptr(clear.skyTop));
    glUniform4fv(programs_->skyHorizon, 1, glm::value_ptr(clear.skyHorizon));
    glBindVertexArray(programs_->emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

GlRenderBackend::GpuMesh& GlRenderBackend::Upload(const Mesh& mesh) {
    auto& slot = meshes_[mesh.id()];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ebo);
    }
    GpuMesh& gpu = *slot;
    if (gpu.revision == mesh.revision()) return gpu;
    const auto& positions = mesh.positions();
    const auto& normals = mesh.normals();
    const auto& colors = mesh.colors();
    std::vector<float> vertices;
    vertices.reserve(positions.size() * 10);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vec3 n = i < normals.size() ? normals[i] : Vec3(0.0f, 1.0f, 0.0f);
        const Vec4 c = i < colors.size() ? colors[i] : Vec4(1.0f);
        vertices.insert(vertices.end(), {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_DYNAMIC_DRAW);
    constexpr GLsizei stride = 10 * sizeof(float);
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    gpu.indexCount = static_cast<GLsizei>(mesh.indices().size());
    gpu.mode = mesh.topology() == MeshTopology::Lines ? GL_LINES : GL_TRIANGLES;
    gpu.revision = mesh.revision();
    return gpu;
}

void GlRenderBackend::ApplyBlend(int blendMode) {
    if (blendMode == currentBlend_) return;
    currentBlend_ = blendMode;
    const auto mode = static_cast<BlendMode>(blendMode);
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    // Blended surfaces test against depth but do not hide what is drawn after them.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (mode == BlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderBackend::DrawItems(const std::vector<DrawItem>& items, const SceneLighting& lighting) {
    if (items.empty()) return;
    const auto& m = programs_->m;
    glUseProgram(programs_->mesh);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glUniformMatrix4fv(m.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform3fv(m.lightDirection, 1, glm::value_ptr(lighting.direction));
    glUniform3fv(m.lightColor, 1, glm::value_ptr(lighting.color));
    glUniform3fv(m.ambient, 1, glm::value_ptr(lighting.ambient));
    for (const DrawItem& item : items) {
        if (!item.mesh || item.mesh->indices().empty()) continue;
        const Material& material = *item.material;
        // Opaque materials whose alpha dropped below 1 fade like transparent ones.
        const BlendMode blend = material.blend() == BlendMode::Opaque && material.color().a < 1.0f ? BlendMode::Transparent
                                                                                                    : material.blend();
        ApplyBlend(static_cast<int>(blend));
        GpuMesh& gpu = Upload(*item.mesh);
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(m.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(m.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(m.color, 1, glm::value_ptr(material.color()));
        glUniform4fv(m.wind, 1, glm::value_ptr(material.GetVector(Material::WIND_DIRECTION)));
        glUniform1i(m.lit, material.shading() == ShadingMode::Lit && !item.mesh->normals().empty() ? 1 : 0);
        glUniform1f(m.dissolve, material.GetFloat(Material::DISSOLVE));
        glBindVertexArray(gpu.vao);
        glDrawElements(gpu.mode, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    ApplyBlend(static_cast<int>(BlendMode::Opaque));
}

void GlRenderBackend::EndPass(RenderTexture* target) {
    if (target && target->readBackToCpu) {
        auto& pixels = target->colorTexture().EditPixels();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, target->width(), target->height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        FlipRows(pixels, target->width(), target->height());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

unsigned GlRenderBackend::TextureFor(const Texture& texture) {
    if (auto target = targets_.find(texture.id()); target != targets_.end()) return target->second->color;
    auto& [name, revision] = textures_[texture.id()];
    if (name != 0 && revision == texture.revision()) return name;
    if (name == 0) glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture.format() == TextureFormat::Alpha8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.width(), texture.height(), 0, GL_RED, GL_UNSIGNED_BYTE, texture.pixels().data());
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
    }
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    revision = texture.revision();
    return name;
}

void GlRenderBackend::DrawUi(const UiDrawList& list) {
    if (list.commands().empty()) return;
    const Vec2 screen = screenSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(programs_->ui);
    glUniform2f(programs_->uiScreen, screen.x, screen.y);
    glUniform1i(programs_->uiTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(programs_->uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, programs_->uiVbo);

    std::vector<UiVertex> batch;
    const Texture* batchTexture = nullptr;
    auto flush = [&] {
        if (batch.empty()) return;
        glUniform1i(programs_->uiTextured, batchTexture ? 1 : 0);
        if (batchTexture) glBindTexture(GL_TEXTURE_2D, TextureFor(*batchTexture));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(UiVertex)), batch.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
        batch.clear();
    };
    std::vector<UiRect> clips;
    auto applyClip = [&] {
        if (clips.empty()) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        const UiRect& c = clips.back();
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::floor(c.x)), static_cast<GLint>(std::floor(c.y)),
                  static_cast<GLsizei>(std::ceil(c.width)), static_cast<GLsizei>(std::ceil(c.height)));
    };
    for (const UiDrawCommand& command : list.commands()) {
        if (command.type != UiCommandType::Quad) {
            flush();
            if (command.type == UiCommandType::PushClip) clips.push_back(command.clip);
            else if (!clips.empty()) clips.pop_back();
            applyClip();
            continue;
        }
        const UiQuad& q = command.quad;
        if (q.texture != batchTexture) {
            flush();
            batchTexture = q.texture;
        }
        const UiRect& r = q.rect;
        const UiVertex bl{{r.x, r.y}, {q.uv.topLeft.x, q.uv.bottomRight.y}, q.color};
        const UiVertex br{{r.right(), r.y}, q.uv.bottomRight, q.color};
        const UiVertex tr{{r.right(), r.top()}, {q.uv.bottomRight.x, q.uv.topLeft.y}, q.color};
        const UiVertex tl{{r.x, r.top()}, q.uv.topLeft, q.color};
        batch.insert(batch.end(), {bl, br, tr, bl, tr, tl});
    }
    flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

std::shared_ptr<Texture> GlRenderBackend::ReadScreen() {
    const Vec2 size = screenSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    FlipRows(pixels, w, h);
    // The window's alpha channel is not part of the picture.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return std::make_shared<Texture>(w, h, TextureFormat::Rgba8, std::move(pixels));
}

void GlRenderBackend::EndFrame() { window_.SwapBuffers(); }

void GlRenderBackend::Release(const std::vector<std::uint64_t>& resourceIds) {
    for (std::uint64_t id : resourceIds) {
        if (auto it = meshes_.find(id); it != meshes_.end()) {
            it->second->Delete();
            meshes_.erase(it);
        }
        if (auto it = targets_.find(id); it != targets_.end()) {
            it->second->Delete();
            targets_.erase(it);
        }
        if (auto it = textures_.find(id); it != textures_.end()) {
            glDeleteTextures(1, &it->second.first);
            textures_.erase(it);
        }
    }
}

}  // namespace Vantoro::Engine
