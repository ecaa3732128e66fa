/*
 * Draws a list of interface commands over the window in one vertex upload. Collect turns the quads
 * into triangles and groups neighbours that share a texture and a clip into batches, Upload sends
 * the vertices, and DrawBatches draws each batch as a range of the buffer. Draw runs these in that
 * order and sets the GL state they rely on; Init must have succeeded first. Quads keep their list
 * order, so later ones cover earlier ones.
 */
#include "engine/render/gl_ui_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/gl_shaders.h"

namespace Vantoro::Engine {
namespace {

// The clip is in pixels from the bottom-left corner, the same origin glScissor uses, so y needs no
// flip.
void ApplyScissor(bool clipped, const UiRect& c) {
    if (!clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::floor(c.x)), static_cast<GLint>(std::floor(c.y)),
              static_cast<GLsizei>(std::ceil(c.width)), static_cast<GLsizei>(std::ceil(c.height)));
}

}  // namespace

// On failure a program that did build keeps its id, and the caller is expected to call Delete, as
// GlRenderBackend::Init does.
bool GlUiPass::Init() {
    flat_.id = GlShaders::Link(GlShaders::UI_VERTEX, GlShaders::UI_FLAT_FRAGMENT);
    textured_.id = GlShaders::Link(GlShaders::UI_VERTEX, GlShaders::UI_TEXTURED_FRAGMENT);
    if (!flat_.id || !textured_.id) return false;
    flat_.screen = glGetUniformLocation(flat_.id, "uScreen");
    textured_.screen = glGetUniformLocation(textured_.id, "uScreen");
    textured_.sampler = glGetUniformLocation(textured_.id, "uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    // The vertex array remembers vbo_ for each attribute. Upload later replaces the storage of
    // that same buffer, so this layout stays valid and is set only once.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void GlUiPass::Delete() {
    glDeleteProgram(flat_.id);
    glDeleteProgram(textured_.id);
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    flat_ = textured_ = {};
    vao_ = vbo_ = 0;
}

void GlUiPass::Draw(const UiDrawList& list, Vec2 screen, const TextureLookup& textureFor) {
    Collect(list);
    if (batches_.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    // The interface lies flat over the finished picture, so neither the scene's depth nor its
    // culling may remove any of it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    // The vertex array does not restore this binding, and Upload writes to whichever buffer is
    // bound here.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    Upload();
    DrawBatches(screen, textureFor);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

// Rebuilds both lists from the commands. Three quads with textures A, A, B under one clip give two
// batches: first 0 with count 12, then first 12 with count 6.
void GlUiPass::Collect(const UiDrawList& list) {
    vertices_.clear();
    batches_.clear();
    std::vector<UiRect> clips;
    bool clipChanged = true;
    for (const UiDrawCommand& command : list.commands()) {
        if (command.type != UiCommandType::Quad) {
            // Anything that is neither a quad nor a push counts as a pop, and a pop without a
            // matching push is ignored.
            if (command.type == UiCommandType::PushClip) clips.push_back(command.clip);
            else if (!clips.empty()) clips.pop_back();
            clipChanged = true;
            continue;
        }
        const UiQuad& q = command.quad;
        if (clipChanged || batches_.empty() || batches_.back().texture != q.texture) {
            Batch batch;
            batch.first = static_cast<int>(vertices_.size());
            batch.texture = q.texture;
            batch.clipped = !clips.empty();
            // The innermost clip is used as it stands, not intersected with the ones around it.
            if (batch.clipped) batch.clip = clips.back();
            batches_.push_back(batch);
            clipChanged = false;
        }
        const UiRect& r = q.rect;
        // y grows upwards on screen while uv.topLeft belongs to the upper edge, so the bottom
        // corners take their v from uv.bottomRight. Two triangles share the diagonal from bl to
        // tr.
        const Vertex bl{{r.x, r.y}, {q.uv.topLeft.x, q.uv.bottomRight.y}, q.color};
        const Vertex br{{r.right(), r.y}, q.uv.bottomRight, q.color};
        const Vertex tr{{r.right(), r.top()}, {q.uv.bottomRight.x, q.uv.topLeft.y}, q.color};
        const Vertex tl{{r.x, r.top()}, q.uv.topLeft, q.color};
        vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
        batches_.back().count += 6;
    }
}

void GlUiPass::Upload() {
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // Growth at least doubles and never shrinks, so a slowly growing interface rarely changes the
    // block size. From 1000 bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000.
    if (bytes > capacityBytes_) capacityBytes_ = std::max(bytes, capacityBytes_ * 2);
    // Orphan last frame's storage (the GPU may still read it) and fill a same-sized block.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
}

void GlUiPass::DrawBatches(Vec2 screen, const TextureLookup& textureFor) {
    const Program* bound = nullptr;
    // Selected before any lookup, because textureFor may upload a texture and binds it to the
    // active unit; the sampler reads unit 0.
    glActiveTexture(GL_TEXTURE0);
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        const Batch& batch = batches_[i];
        const Program* program = batch.texture ? &textured_ : &flat_;
        if (program != bound) {
            glUseProgram(program->id);
            glUniform2f(program->screen, screen.x, screen.y);
            if (program->sampler >= 0) glUniform1i(program->sampler, 0);
            bound = program;
        }
        // Two unclipped batches in a row can skip this call. A clipped one always makes it, since
        // its rectangle may differ from the previous one.
        if (i == 0 || batch.clipped != batches_[i - 1].clipped || batch.clipped) ApplyScissor(batch.clipped, batch.clip);
        if (batch.texture) glBindTexture(GL_TEXTURE_2D, textureFor(*batch.texture));
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    }
}

}  // namespace Vantoro::Engine
