/*
 * Draws meshes, a sky and interface quads with OpenGL, into the window or into render textures.
 * BeginPass binds the framebuffer and stores the view-projection matrix that DrawItems sends to
 * the shaders; DrawSky fills what the opaque items left uncovered, and EndPass copies pixels back
 * if asked and returns to the window's framebuffer. GL copies of meshes, textures and render
 * targets sit in maps keyed by resource id, filled on first use and emptied by Release or the
 * destructor. currentBlend_ and currentCulling_ remember the GL state last set, with -1 meaning
 * unknown, so code that changes that state directly has to be followed by a reset. The GL calls
 * here need the window's context to be current.
 */
#include "engine/render/gl_render_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/log.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/gl_ui_pass.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/render/ui_draw_list.h"
#include "engine/render/window.h"

namespace Vantoro::Engine {
namespace {

// Rows come from OpenGL bottom-up; images are stored top-down.
void FlipRows(std::vector<std::uint8_t>& pixels, int width, int height) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> row(stride);
    // Swaps rows from both ends towards the middle. With height 5, rows 0 and 4 then 1 and 3
    // change places and row 2 stays; heights 0 and 1 do nothing.
    for (int y = 0; y < height / 2; ++y) {
        auto* a = pixels.data() + static_cast<std::size_t>(y) * stride;
        auto* b = pixels.data() + static_cast<std::size_t>(height - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

}  // namespace

// GL copy of one mesh. The revision is the one last uploaded, which Upload compares with the mesh
// to decide whether the buffers are out of date. There is no destructor: Delete must be called
// while the context is alive, before the entry is erased.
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

// Framebuffer with its own colour texture and depth buffer. The colour texture is also what
// TextureFor hands out when the render texture is drawn as an image. As with GpuMesh, the GL names
// are freed only by an explicit Delete.
struct GlRenderBackend::GpuTarget {
    GLuint framebuffer = 0, color = 0, depth = 0;
    void Delete() {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &color);
        glDeleteRenderbuffers(1, &depth);
    }
};

// A mesh shader program with its uniform locations. A uniform the program lacks has location -1,
// which glUniform calls ignore, so the plain and the dissolving program can share the same drawing
// code.
struct GlRenderBackend::MeshProgram {
    GLuint id = 0;
    GLint model = -1, viewProjection = -1, normalMatrix = -1, wind = -1, color = -1, lit = -1, lightDirection = -1,
          lightColor = -1, ambient = -1, dissolve = -1;
    bool Link(const char* fragment) {
        id = GlShaders::Link(GlShaders::MESH_VERTEX, fragment);
        if (!id) return false;
        auto u = [&](const char* name) { return glGetUniformLocation(id, name); };
        model = u("uModel");
        viewProjection = u("uViewProjection");
        normalMatrix = u("uNormalMatrix");
        wind = u("uWind");
        color = u("uColor");
        lit = u("uLit");
        lightDirection = u("uLightDirection");
        lightColor = u("uLightColor");
        ambient = u("uAmbient");
        dissolve = u("uDissolve");
        return true;
    }
};

// Everything that Init builds once. emptyVao has no attributes: the sky makes its vertices from
// gl_VertexID, but a core profile still refuses to draw without a vertex array bound.
struct GlRenderBackend::Programs {
    MeshProgram mesh, dissolve;
    GLuint sky = 0, emptyVao = 0;
    GLint skyTop = -1, skyHorizon = -1, skyBands = -1;
    GlUiPass ui;
    void Delete() {
        glDeleteProgram(mesh.id);
        glDeleteProgram(dissolve.id);
        glDeleteProgram(sky);
        glDeleteVertexArrays(1, &emptyVao);
        ui.Delete();
    }
};

GlRenderBackend::GlRenderBackend(Window& window)
    : window_(window), contextAlive_(window.contextAlive()), fences_(MAX_FRAMES_IN_FLIGHT) {}

// contextAlive_ is shared ownership of the flag, so it can still be read here after the window
// object is gone; window_ itself must not be touched.
GlRenderBackend::~GlRenderBackend() {
    // When the window went first, its context took every GL object with it.
    if (!*contextAlive_) return;
    for (auto& [id, mesh] : meshes_) mesh->Delete();
    for (auto& [id, target] : targets_) target->Delete();
    for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.first);
    fences_.Delete();
    // programs_ is still null when Init failed, because Create then destroys a half-made backend.
    if (programs_) programs_->Delete();
}

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(Window& window) {
    // epoxy encodes the version as major * 10 + minor, so 3.3 reads as 33 and 4.6 as 46.
    if (epoxy_gl_version() < 33) {
        Log::Error("GlRenderBackend::Create", "OpenGL {} is older than 3.3", epoxy_gl_version());
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend(window));
    if (!backend->Init()) return nullptr;
    return backend;
}

bool GlRenderBackend::Init() {
    auto p = std::make_unique<Programs>();
    p->sky = GlShaders::Link(GlShaders::SKY_VERTEX, GlShaders::SKY_FRAGMENT);
    // The chain stops at the first program that fails, leaving later ids at 0. Delete copes with
    // that, since GL ignores the name 0 when deleting, and programs_ is only set once everything
    // has been built.
    const bool built = p->mesh.Link(GlShaders::MESH_FRAGMENT) && p->dissolve.Link(GlShaders::DISSOLVE_FRAGMENT) &&
                       p->sky && p->ui.Init();
    if (!built) {
        p->Delete();
        return false;
    }
    p->skyTop = glGetUniformLocation(p->sky, "uTop");
    p->skyHorizon = glGetUniformLocation(p->sky, "uHorizon");
    p->skyBands = glGetUniformLocation(p->sky, "uBands");
    glGenVertexArrays(1, &p->emptyVao);
    programs_ = std::move(p);
    return true;
}

Vec2 GlRenderBackend::screenSize() const { return window_.drawableSize(); }

// DrawUi switches blending without updating currentBlend_, so the remembered value cannot be
// trusted in a new frame.
void GlRenderBackend::BeginFrame() { currentBlend_ = -1; }

// Finds the GL target by the id of the colour texture, creating it on first use. The creating path
// leaves the new framebuffer bound while the cached path binds nothing, so BeginPass binds the
// result in either case.
GlRenderBackend::GpuTarget& GlRenderBackend::TargetFor(RenderTexture& target) {
    auto& slot = targets_[target.colorTexture().id()];
    if (slot) return *slot;
    slot = std::make_unique<GpuTarget>();
    glGenTextures(1, &slot->color);
    glBindTexture(GL_TEXTURE_2D, slot->color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width(), target.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter needs mipmaps, and this texture has only level 0; without a
    // plain linear filter it would count as incomplete when sampled.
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

// Starts a pass on the target, or on the window when target is null. Must come before DrawItems
// and DrawSky, which draw into whatever framebuffer is bound and rely on the matrix stored here.
void GlRenderBackend::BeginPass(const CameraView& view, const PassClear& clear, RenderTexture* target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target ? TargetFor(*target).framebuffer : 0);
    passSize_ = target ? Vec2(target->width(), target->height()) : screenSize();
    glViewport(0, 0, static_cast<GLsizei>(passSize_.x), static_cast<GLsizei>(passSize_.y));
    // glClear obeys both the scissor box and the depth mask. A leftover interface clip would limit
    // the clear to its rectangle, and a depth mask left off would keep the old depth values.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    GLbitfield bits = 0;
    // The sky covers whatever the opaque items leave, so its colour needs no clear.
    if (clear.color && !clear.sky) {
        glClearColor(clear.clearColor.r, clear.clearColor.g, clear.clearColor.b, clear.clearColor.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    // Depth and stencil share one buffer: clearing both lets the driver wipe it whole rather than
    // rewrite the depth bits around the stencil ones.
    if (clear.depth) bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (bits) glClear(bits);
    viewProjection_ = view.viewProjection;
    currentBlend_ = -1;
}

// Belongs after the opaque items and before the blended ones: the sky writes no depth, so it would
// paint over blended surfaces drawn earlier, which leave no depth either.
void GlRenderBackend::DrawSky(const PassClear& clear) {
    if (!clear.sky) return;
    // At the far plane behind the depth test: pixels the opaque items already cover are skipped.
    glEnable(GL_DEPTH_TEST);
    // The sky's vertices have z equal to w, which gives depth 1.0, the same as a cleared pixel.
    // GL_LESS would reject it there; GL_LEQUAL lets it through.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(programs_->sky);
    glUniform4fv(programs_->skyTop, 1, glm::value_ptr(clear.skyTop));
    glUniform4fv(programs_->skyHorizon, 1, glm::value_ptr(clear.skyHorizon));
    glUniform1f(programs_->skyBands, static_cast<float>(GlShaders::SKY_BANDS));
    glBindVertexArray(programs_->emptyVao);
    // Each row has two vertices, and n bands need n + 1 rows: 16 bands take 2 * 17 = 34 vertices.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * (GlShaders::SKY_BANDS + 1));
    glDepthMask(GL_TRUE);
    // Blending and the depth mask were set without ApplyBlend, so the next item has to set them
    // again.
    currentBlend_ = -1;
}

// Returns the GL copy of the mesh, rebuilding both buffers in full when the revision differs from
// the one last uploaded. An unchanged mesh costs one map lookup. The reference points into a
// unique_ptr, so it survives rehashing of the map but not Release of that id.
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
        // Normals and colours may be missing or shorter than the positions. The gaps get an upward
        // normal and white, so each vertex still has 10 floats and the material colour passes
        // through unchanged.
        const Vec3 n = i < normals.size() ? normals[i] : Vec3(0.0f, 1.0f, 0.0f);
        const Vec4 c = i < colors.size() ? colors[i] : Vec4(1.0f);
        vertices.insert(vertices.end(), {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
    }
    // The vertex array must be bound first, because it records the index buffer binding and the
    // attribute layout. DrawItems later binds only the vertex array.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_DYNAMIC_DRAW);
    // One vertex is 40 bytes: position at 0, normal at 12, colour at 24. The three locations match
    // the inputs of MESH_VERTEX.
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

// Sets blending and depth writes together, and returns early if the mode is already in force.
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
    // Additive adds the source, scaled by its alpha, to what is there. The other mode blends alpha
    // with its own factors so that coverage builds up: alpha 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    if (mode == BlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Uniform values belong to a program, so the camera and the light are sent again on each switch
// between programs.
void GlRenderBackend::UseMeshProgram(const MeshProgram& program, const SceneLighting& lighting) {
    glUseProgram(program.id);
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform3fv(program.lightDirection, 1, glm::value_ptr(lighting.direction));
    glUniform3fv(program.lightColor, 1, glm::value_ptr(lighting.color));
    glUniform3fv(program.ambient, 1, glm::value_ptr(lighting.ambient));
}

// Open meshes are drawn from both sides. For closed ones the sign of the determinant tells
// mirroring: a scale of (-1, 1, 1) gives -1, so the front winding becomes counter-clockwise.
void GlRenderBackend::ApplyCulling(const Mesh& mesh, const Mat4& model) {
    // Closed primitives are wound outward; in this left-handed view that is clockwise on screen,
    // and a mirroring model matrix turns it round.
    const int culling = !mesh.closed() ? 0 : glm::determinant(glm::mat3(model)) < 0.0f ? 2 : 1;
    if (culling == currentCulling_) return;
    currentCulling_ = culling;
    if (culling == 0) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(culling == 1 ? GL_CW : GL_CCW);
}

// Draws the items in list order without sorting, so the caller's order decides how blended
// surfaces stack up. An item with a mesh that has indices must also have a material.
void GlRenderBackend::DrawItems(const std::vector<DrawItem>& items, const SceneLighting& lighting) {
    if (items.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const MeshProgram* bound = nullptr;
    // The sky and interface passes change face culling directly, so the state is unknown at this
    // point.
    currentCulling_ = -1;
    for (const DrawItem& item : items) {
        if (!item.mesh || item.mesh->indices().empty()) continue;
        const Material& material = *item.material;
        // Opaque materials whose alpha dropped below 1 fade like transparent ones.
        const BlendMode blend = material.blend() == BlendMode::Opaque && material.color().a < 1.0f ? BlendMode::Transparent
                                                                                                    : material.blend();
        ApplyBlend(static_cast<int>(blend));
        ApplyCulling(*item.mesh, item.model);
        // Any amount above 0 selects the program with the noise discard; the rest use the cheaper
        // one.
        const float dissolve = material.GetFloat(Material::DISSOLVE);
        const MeshProgram& program = dissolve > 0.0f ? programs_->dissolve : programs_->mesh;
        if (&program != bound) {
            UseMeshProgram(program, lighting);
            bound = &program;
        }
        GpuMesh& gpu = Upload(*item.mesh);
        // The inverse transpose keeps normals perpendicular under uneven scaling. A mesh stretched
        // by 2 along x has its normals scaled by 0.5 along x; the shader normalizes the result.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(program.color, 1, glm::value_ptr(material.color()));
        glUniform4fv(program.wind, 1, glm::value_ptr(material.GetVector(Material::WIND_DIRECTION)));
        // Without normals the uploaded ones are only the upward filler, so such a mesh is drawn
        // unlit even if its material asks for light.
        glUniform1i(program.lit, material.shading() == ShadingMode::Lit && !item.mesh->normals().empty() ? 1 : 0);
        if (program.dissolve >= 0) glUniform1f(program.dissolve, dissolve);
        glBindVertexArray(gpu.vao);
        glDrawElements(gpu.mode, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    // Turns depth writes back on after blended items.
    ApplyBlend(static_cast<int>(BlendMode::Opaque));
    glDisable(GL_CULL_FACE);
}

// Takes the same target as BeginPass. The pixels are read from the framebuffer still bound, so
// this has to happen before the window's framebuffer is bound again.
void GlRenderBackend::EndPass(RenderTexture* target) {
    if (target && target->readBackToCpu) {
        auto& pixels = target->colorTexture().EditPixels();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, target->width(), target->height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        FlipRows(pixels, target->width(), target->height());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns the GL name to sample for a texture. Render targets are looked up first, so their
// picture comes straight from the GPU; other textures are uploaded when new or when their revision
// has changed.
unsigned GlRenderBackend::TextureFor(const Texture& texture) {
    if (auto target = targets_.find(texture.id()); target != targets_.end()) return target->second->color;
    auto& [name, revision] = textures_[texture.id()];
    if (name != 0 && revision == texture.revision()) return name;
    if (name == 0) glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed. With GL's default alignment of 4, a single-channel row 5 pixels
    // wide would be read as 8 bytes and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture.format() == TextureFormat::Alpha8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.width(), texture.height(), 0, GL_RED, GL_UNSIGNED_BYTE, texture.pixels().data());
        // Reads a one-channel texture as white with the stored value as alpha, so the interface
        // shader tints it with the vertex colour like any other image.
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
    programs_->ui.Draw(list, screenSize(), [this](const Texture& texture) { return TextureFor(texture); });
}

// Copies the window's picture as drawn so far. Call it before EndFrame, since the back buffer is
// undefined after a swap.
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

void GlRenderBackend::EndFrame() {
    window_.SwapBuffers();
    // The fence goes in after the swap so that it covers all the commands of the frame.
    fences_.FrameSubmitted();
}

// An id is looked up in all three maps because one can be in two of them: a texture drawn before
// it was first rendered to has an upload as well as a target. Unknown ids are ignored.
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
