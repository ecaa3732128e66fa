/*
 * Connects a UI button to the current play session according to the action chosen in data. Start
 * decides once whether the button is held or clicked, and ReleaseCode makes that choice: an action
 * with a code gets press and release handlers, the rest a click handler. Press and Release then
 * look the session up each time.
 */
#include "core/hud/drive_button.h"

#include "core/hud/play_session_actions.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace Vantoro::Core {
namespace {
using Action = DriveButton::Action;

// The release codes the session's ButtonUp takes.
int ReleaseCode(Action action) {
    // The codes differ from the enum's order: LeanBack comes before LeanForward there, yet has
    // code 3 against 2. Casting the enum would end the wrong lean. The -1 marks an action without
    // a release.
    switch (action) {
        case Action::Accelerate: return 0;
        case Action::Brake: return 1;
        case Action::LeanForward: return 2;
        case Action::LeanBack: return 3;
        case Action::Boost: return 4;
        default: return -1;
    }
}
}  // namespace

void DriveButton::DeclareFields(Engine::FieldList<DriveButton>& f) {
    f.Choice("action", &DriveButton::action,
             {{"Accelerate", Action::Accelerate}, {"Brake", Action::Brake}, {"LeanBack", Action::LeanBack},
              {"LeanForward", Action::LeanForward}, {"Boost", Action::Boost}, {"ToCheckpoint", Action::ToCheckpoint},
              {"Pause", Action::Pause}},
             "What the button asks of the play session");
}

void DriveButton::Start() {
    auto* button = GetComponent<Engine::Button>();
    if (!button) {
        Engine::Log::Error("DriveButton::Start", "{} has no button", sceneObject().name());
        return;
    }
    // The action must be set before Start, as a later change would not rewire the button.
    if (ReleaseCode(action) >= 0) {
        button->onPointerDown().AddListener([this] { Press(); });
        button->onPointerUp().AddListener([this] { Release(); });
    } else {
        button->onClick().AddListener([this] { Press(); });
    }
}

void DriveButton::Press() const {
    // Looked up on each press because the button can exist without a session; the press is then
    // ignored.
    auto* session = PlaySessionActions::Current();
    if (!session) return;
    switch (action) {
        case Action::Accelerate: session->Accelerate(); break;
        case Action::Brake: session->Brake(); break;
        case Action::LeanBack: session->LeanBack(); break;
        case Action::LeanForward: session->LeanForward(); break;
        case Action::Boost: session->Boost(); break;
        case Action::ToCheckpoint: session->ToCheckpoint(); break;
        case Action::Pause: session->Pause(); break;
    }
}

void DriveButton::Release() const {
    // Connected just for actions with a code, so -1 does not reach ButtonUp.
    if (auto* session = PlaySessionActions::Current()) session->ButtonUp(ReleaseCode(action));
}

}  // namespace Vantoro::Core
