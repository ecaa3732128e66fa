#pragma once
// OpenGL 3.3 core drawing for a Window (or its offscreen surface). CPU meshes and textures are
// mirrored on the GPU the first time they are drawn and re-uploaded when their revision changes;
// freed ones are dropped through Release. At most MAX_FRAMES_IN_FLIGHT frames run ahead of the GPU.
#include <memory>
#include <unordered_map>

#include "engine/render/gl_frame_fences.h"
#include "engine/render/render_backend.h"

namespace Vantoro::Engine {

class Mesh;
class Window;

class GlRenderBackend : public RenderBackend {
public:
    // Null (logged) when the context is not OpenGL 3.3 or the shaders do not build.
    static std::unique_ptr<GlRenderBackend> Create(Window& window);
    static constexpr int MAX_FRAMES_IN_FLIGHT = 2;
    ~GlRenderBackend() override;

    Vec2 screenSize() const override;
    void BeginFrame() override;
    void BeginPass(const CameraView& view, const PassClear& clear, RenderTexture* target) override;
    void DrawItems(const std::vector<DrawItem>& items, const SceneLighting& lighting) override;
    void DrawSky(const PassClear& clear) override;
    void EndPass(RenderTexture* target) override;
    void DrawUi(const UiDrawList& list) override;
    std::shared_ptr<Texture> ReadScreen() override;
    void EndFrame() override;
    void Release(const std::vector<std::uint64_t>& resourceIds) override;

private:
    struct GpuMesh;
    struct GpuTarget;
    struct MeshProgram;
    struct Programs;

    explicit GlRenderBackend(Window& window);
    bool Init();
    GpuMesh& Upload(const Mesh& mesh);
    unsigned TextureFor(const Texture& texture);
    GpuTarget& TargetFor(RenderTexture& target);
    void ApplyBlend(int blendMode);
    void ApplyCulling(const Mesh& mesh, const Mat4& model);
    void UseMeshProgram(const MeshProgram& program, const SceneLighting& lighting);

    Window& window_;
    std::shared_ptr<const bool> contextAlive_;
    std::unique_ptr<Programs> programs_;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<std::uint64_t, std::pair<unsigned, std::uint64_t>> textures_;  // id -> (GL name, revision)
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuTarget>> targets_;          // colour texture id -> target
    Mat4 viewProjection_{1.0f};
    Vec2 passSize_{0.0f};
    int currentBlend_ = -1;
    int currentCulling_ = -1;  // 0 none, 1 clockwise faces front, 2 counter-clockwise
    GlFrameFences fences_;
};

}  // namespace Vantoro::Engine
