#pragma once
// Draws the interface list over the screen with OpenGL. The whole frame's quads go to the GPU in
// one upload into one buffer that is orphaned and refilled each frame (so the driver can recycle
// its storage instead of keeping a fresh copy per batch alive), then draw as ranges of it, one per
// run of quads sharing a texture and a clip.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/math/math_types.h"
#include "engine/render/ui_draw_list.h"

namespace Vantoro::Engine {

class Texture;

class GlUiPass {
public:
    using TextureLookup = std::function<unsigned(const Texture&)>;

    // False (logged) when a program does not build.
    bool Init();
    void Delete();
    void Draw(const UiDrawList& list, Vec2 screen, const TextureLookup& textureFor);

private:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Vec4 color;
    };
    struct Batch {
        int first = 0;
        int count = 0;
        const Texture* texture = nullptr;
        bool clipped = false;
        UiRect clip;
    };
    struct Program {
        unsigned id = 0;
        int screen = -1;
        int sampler = -1;
    };

    void Collect(const UiDrawList& list);
    void Upload();
    void DrawBatches(Vec2 screen, const TextureLookup& textureFor);

    Program flat_, textured_;
    unsigned vao_ = 0, vbo_ = 0;
    std::size_t capacityBytes_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace Vantoro::Engine
