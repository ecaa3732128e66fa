/*
 * Turns a camera's settings and its object's pose into view and projection matrices, and converts
 * points between world, viewport and screen space. World to viewport goes through the matrices,
 * while the way back is worked out directly from the field of view or the orthographic size, so
 * the two must change together. Both rest on pixelSize(), which decides the aspect ratio. Enabling
 * and disabling keep the renderer's registry current, and Main reads that registry when there is a
 * renderer.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/component_fields.h"
#include "engine/render/renderer.h"
#include "engine/render/render_texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/transform.h"

namespace Vantoro::Engine {
namespace {

// The help text of targetSize repeats this number, so change both.
constexpr float MAX_TARGET_SIZE = 8192.0f;

}  // namespace
void Camera::DeclareFields(FieldList<Camera>& f) {
    f.Field("orthographic", &Camera::orthographic, "Draws without perspective");
    // The range stays clear of 0 and 180 degrees, where the tangent of the half angle is zero or
    // unbounded.
    f.Field("fieldOfView", &Camera::fieldOfView, "Vertical view angle in degrees", FieldRange{1.0f, 179.0f});
    f.Field("orthographicSize", &Camera::orthographicSize, "Half the view's height in metres when orthographic",
            FieldRange{0.0f, FIELD_MAX});
    f.Field("nearClip", &Camera::nearClip, "Nearest distance drawn", FieldRange{0.0f, FIELD_MAX});
    f.Field("farClip", &Camera::farClip, "Farthest distance drawn", FieldRange{0.0f, FIELD_MAX});
    f.Field("depth", &Camera::depth, "Cameras draw from low depth to high");
    f.Custom("cullingMask", "a whole number, one bit per layer", "The layers it draws",
             [](Camera& c, const nlohmann::json& value) {
                 if (!value.is_number_integer()) return FieldParse::WrongType("a whole number", value);
                 // Read as signed 64-bit and cut to the low 32 bits, so -1 sets every layer and
                 // 4294967295 gives the same mask.
                 c.cullingMask = static_cast<std::uint32_t>(value.get<std::int64_t>());
                 return std::string{};
             });
    f.Choice("clearMode", &Camera::clearMode,
             {{"Sky", CameraClearMode::Sky},
              {"SolidColor", CameraClearMode::SolidColor},
              {"DepthOnly", CameraClearMode::DepthOnly},
              {"Nothing", CameraClearMode::Nothing}},
             "What it clears before drawing");
    f.Field("clearColor", &Camera::clearColor, "Colour it clears to with SolidColor");
    f.Field("skyTopColor", &Camera::skyTopColor, "Sky colour overhead");
    f.Field("skyHorizonColor", &Camera::skyHorizonColor, "Sky colour at the horizon");
    f.WriteOnly<Vec2>(
        "targetSize",
        [](Camera& c, Vec2 size) {
            // Clamped before the cast to int, which drops fractions: (0, 300.7) becomes 1 by 300.
            const Vec2 pixels = glm::clamp(size, Vec2(1.0f), Vec2(MAX_TARGET_SIZE));
            c.targetTexture = std::make_shared<RenderTexture>(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
        },
        "Draws into a texture of this many pixels (1 to 8192 each way) instead of the window");
}

Vec2 Camera::pixelSize() const {
    if (targetTexture) return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
    return screenSize_;
}

Mat4 Camera::ViewMatrix() const {
    // The camera's own frame with scale ignored: its local axes are the view axes as they stand.
    const Mat4 pose = glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix() const {
    // Left-handed: view space looks along +z, which the OpenGL depth range maps to -1..1.
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

CameraView Camera::View() const {
    CameraView view;
    view.view = ViewMatrix();
    view.projection = ProjectionMatrix();
    // Points are column vectors: the view applies first, so the order of the product matters.
    view.viewProjection = view.projection * view.view;
    view.position = transform().position();
    view.forward = transform().forward();
    view.right = transform().right();
    view.up = transform().up();
    view.pixelSize = pixelSize();
    return view;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1.0f);
    const float depthInFront = Vec3(ViewMatrix() * Vec4(world, 1.0f)).z;
    // In perspective a point in the camera's own plane has w 0; the tiny value avoids dividing by
    // zero. Behind the camera w is negative and x and y come out mirrored, so a caller has to look
    // at the sign of z.
    const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, depthInFront};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const Vec2 size = pixelSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

// Undoes WorldToViewportPoint without inverting a matrix. The z is depth along the view axis, not
// distance to the point: at 60 degrees and depth 10 the half height is tan(30°) * 10 = 5.77, so
// viewport (0.5, 1, 10) lies 5.77 above the axis.
Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    Vec3 local;
    if (orthographic) {
        local = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, viewport.z};
    } else {
        const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * viewport.z;
        local = {ndc.x * halfHeight * aspect(), ndc.y * halfHeight, viewport.z};
    }
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 size = pixelSize();
    return ViewportToWorldPoint({screen.x / size.x, screen.y / size.y, screen.z});
}

// Joins two points at the same pixel, one on the near plane and one a metre deeper, so the same
// steps serve both projections: the rays fan out in perspective and run parallel in orthographic.
Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec2 size = pixelSize();
    const Vec3 nearPoint = ViewportToWorldPoint({screen.x / size.x, screen.y / size.y, nearClip});
    const Vec3 farPoint = ViewportToWorldPoint({screen.x / size.x, screen.y / size.y, nearClip + 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Camera* Camera::Main(Engine& engine) {
    Camera* lowest = nullptr;
    // Gameplay asks every frame: the renderer's list, when there is one, spares a scene search.
    const Renderer* renderer = Renderer::Of(engine);
    const std::vector<Camera*> searched = renderer ? std::vector<Camera*>{} : engine.FindObjectsOfType<Camera>();
    for (Camera* camera : renderer ? renderer->registry().cameras() : searched) {
        if (camera->destroyed()) continue;
        if (camera->sceneObject().tag() == MAIN_CAMERA_TAG) return camera;
        // Strictly lower, so the first of equal depths stays.
        if (!lowest || camera->depth < lowest->depth) lowest = camera;
    }
    return lowest;
}

// Without a renderer nothing is registered, and Main searches the scene instead.
void Camera::OnEnable() {
    if (Renderer* renderer = Renderer::Of(engine())) renderer->registry().Add(*this);
}

void Camera::OnDisable() {
    if (Renderer* renderer = Renderer::Of(engine())) renderer->registry().Remove(*this);
}

}  // namespace Vantoro::Engine
