#pragma once
// A view into the world. A camera looks along its local +z with its local +x to the right of the
// screen and +y up. The world is left-handed: the game camera on the +x side looking along -x
// sees +z (further along the track) on its right.
//
// Cameras render in order of `depth` (low first); each clears as `clearMode` says, so an overlay
// camera with DepthOnly draws over the one before it. Only objects whose layer is in `cullingMask`
// are drawn. With a target texture the camera renders there instead of the window.
#include <memory>
#include <string_view>

#include "engine/math/math_types.h"
#include "engine/render/camera_view.h"
#include "engine/scene/component.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class RenderTexture;

enum class CameraClearMode { Sky, SolidColor, DepthOnly, Nothing };

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera : public Component {
public:
    static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    std::string_view TypeName() const override { return "Camera"; }
    static void DeclareFields(FieldList<Camera>& f);

    bool orthographic = false;
    float fieldOfView = 60.0f;         // vertical, degrees
    float orthographicSize = 5.0f;     // half the view height, metres
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;
    std::uint32_t cullingMask = ALL_LAYERS;
    CameraClearMode clearMode = CameraClearMode::Sky;
    Vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    Vec4 skyTopColor{0.27f, 0.52f, 0.86f, 1.0f};
    Vec4 skyHorizonColor{0.80f, 0.90f, 0.97f, 1.0f};
    std::shared_ptr<RenderTexture> targetTexture;

    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }

    // Pixel size of what the camera renders to: the target texture, else the screen as the renderer
    // last reported it (1280x720 until then).
    Vec2 pixelSize() const;
    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    float aspect() const { const Vec2 s = pixelSize(); return s.y > 0.0f ? s.x / s.y : 1.0f; }

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    CameraView View() const;

    // Viewport: (0, 0) bottom-left, (1, 1) top-right; z is the depth in front of the camera.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    // The enabled camera tagged "MainCamera", else the enabled camera of lowest depth; null if none.
    static Camera* Main(Engine& engine);

protected:
    // An enabled camera is in the renderer's registry.
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 screenSize_{1280.0f, 720.0f};
};

}  // namespace Vantoro::Engine
