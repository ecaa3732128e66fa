/*
 * Rebuilds the link lines from scratch at start, on a game state change and when level objects are
 * set up. Each rebuild reads the toggle's uid list, looks the targets up among its siblings and
 * refills the renderer's points, so no earlier line is carried over. The events are listened to
 * only while the component is enabled.
 */
#include "objects/toggles/toggle_link_lines.h"

#include "core/events/event_names.h"
#include "core/state/play_session_state.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "objects/level_object_settings_toggle.h"

namespace Vantoro::Objects {
namespace {

// Looks at direct children only, and the first with the uid wins; null when none has it.
const Engine::Transform* FindByUid(const Engine::Transform& holder, std::int32_t uid) {
    for (const Engine::Transform* child : holder.children())
        if (auto* settings = child->sceneObject().GetComponent<LevelObjectSettings>(); settings && settings->uid == uid)
            return child;
    return nullptr;
}

}  // namespace

void ToggleLinkLines::DeclareFields(Engine::FieldList<ToggleLinkLines>& f) {
    f.Field("lines", &ToggleLinkLines::lines, "The line renderer that draws the links");
}

void ToggleLinkLines::OnEnable() {
    events_.Listen(Core::Events::TOGGLE_GAME_STATE, [this] { Rebuild(); });
    events_.Listen(Core::Events::SETUP_OBJECTS, [this] { Rebuild(); });
}

void ToggleLinkLines::OnDisable() { events_.StopAll(); }

void ToggleLinkLines::Rebuild() {
    Engine::LineRenderer* renderer = lines.get();
    if (!renderer) return;
    renderer->points.clear();
    const auto* settings = GetComponent<LevelObjectSettingsToggle>();
    const Engine::Transform* holder = transform().parent();
    if (settings && settings->uidsList && holder)
        for (std::int32_t uid : *settings->uidsList)
            if (const Engine::Transform* target = FindByUid(*holder, uid)) {
                // Points go in as pairs, toggle first: two targets found give four points, and a
                // uid without a matching sibling adds none.
                renderer->points.push_back(transform().position());
                renderer->points.push_back(target->position());
            }
    renderer->segments = true;
    renderer->SetEnabled(Core::PlaySessionState::Current().gameState == Core::GameState::Editor &&
                         !renderer->points.empty());
}

}  // namespace Vantoro::Objects
