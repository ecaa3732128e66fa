/*
 * Turns a trigger contact into one framing request to the follow camera. A collider on an accepted
 * layer makes the area hand its time, field of view and distance to CameraFollow and mark itself
 * passed, which blocks further requests. The mark is cleared at the start, on a game state toggle
 * and on a level rebuild, after which the area can fire again.
 */
#include "bike/camera_zoom_area.h"

#include "bike/camera_follow.h"
#include "core/events/event_names.h"
#include "core/state/play_session_state.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;
using Core::PlaySessionState;

CameraZoomArea::CameraZoomArea() : events_(this) {}

void CameraZoomArea::DeclareFields(FieldList<CameraZoomArea>& f) {
    f.Group("zoomSettings", &CameraZoomArea::zoomSettings, "The framing it sets", [](FieldList<ZoomSettings>& g) {
        g.Field("time", &ZoomSettings::time, "Seconds to reach it", FieldRange{0.0f, 60.0f});
        g.Field("FOV", &ZoomSettings::FOV, "Field of view, degrees", FieldRange{1.0f, 179.0f});
        g.Field("camDistance", &ZoomSettings::camDistance, "Camera distance", FieldRange{0.0f, 200.0f});
    });
    // The mask travels as a signed int and the casts keep its bits, so the default of all layers
    // reads as -1 and comes back unchanged.
    f.Field<int>(
        "layerMask", [](const CameraZoomArea& a) { return static_cast<int>(a.layerMask); },
        [](CameraZoomArea& a, int mask) { a.layerMask = static_cast<std::uint32_t>(mask); }, "Layers that trigger it");
    f.Field("triggerMesh", &CameraZoomArea::triggerMesh, "The volume's outline, shown while editing");
    f.Field("signMesh", &CameraZoomArea::signMesh, "The sign, shown while editing");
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
    // The range test must come before the shift, which is undefined for a negative count or one of
    // 32 and more. Layer 3 tests mask value 8.
    if (layer < 0 || layer >= 32 || !(layerMask & (1u << layer))) return;
    const PlaySessionState& s = PlaySessionState::Current();
    if (s.dead || s.freezed || s.gameState == Core::GameState::Editor) return;
    auto* camera = CameraFollow::Instance();
    if (!camera) return;
    // Set only after all the checks, so a contact refused while the rider is dead can still zoom
    // on a later call.
    passed = true;
    camera->SetZoom(zoomSettings.time, zoomSettings.FOV, zoomSettings.camDistance);
}

}  // namespace Vantoro::Gameplay::Bike
