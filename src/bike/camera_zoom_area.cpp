#include "bike/camera_zoom_area.h"

#include "bike/camera_follow.h"
#include "core/events/event_names.h"
#include "core/state/play_session_state.h"
#include "engine/assets/template_fields.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;
using Core::PlaySessionState;

CameraZoomArea::CameraZoomArea() : events_(this) {}

void CameraZoomArea::ApplyFields(const TemplateFields& f) {
    if (auto group = f.Group("zoomSettings")) {
        zoomSettings.time = group->Float("time", zoomSettings.time);
        zoomSettings.FOV = group->Float("FOV", zoomSettings.FOV);
        zoomSettings.camDistance = group->Float("camDistance", zoomSettings.camDistance);
    }
    layerMask = static_cast<std::uint32_t>(f.Int("layerMask", static_cast<int>(layerMask)));
    if (f.Has("triggerMesh")) triggerMesh = f.Get<MeshRenderer>("triggerMesh");
    if (f.Has("signMesh")) signMesh = f.Get<MeshRenderer>("signMesh");
}

void CameraZoomArea::OnEnable() {
    events_.Listen(Core::Events::TOGGLE_GAME_STATE, [this] { ShowForState(); });
    events_.Listen(Core::Events::REBUILD_LEVEL, [this] { passed = false; });
}

void CameraZoomArea::OnDisable() { events_.StopAll(); }

void CameraZoomArea::ShowForState() {
    const bool editing = PlaySessionState::Current().gameState == Core::GameState::Editor;
    if (triggerMesh) triggerMesh->SetEnabled(editing);
    if (signMesh) signMesh->SetEnabled(editing);
    passed = false;
}

void CameraZoomArea::OnTriggerStay(Collider& other) {
    if (passed) return;
    const int layer = other.sceneObject().layer();
    if (layer < 0 || layer >= 32 || !(layerMask & (1u << layer))) return;
    const PlaySessionState& s = PlaySessionState::Current();
    if (s.dead || s.freezed || s.gameState == Core::GameState::Editor) return;
    auto* camera = CameraFollow::Instance();
    if (!camera) return;
    passed = true;
    camera->SetZoom(zoomSettings.time, zoomSettings.FOV, zoomSettings.camDistance);
}

}  // namespace Vantoro::Gameplay::Bike
