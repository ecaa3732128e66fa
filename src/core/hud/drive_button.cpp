#include "core/hud/drive_button.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/hud/play_session_actions.h"
#include "engine/assets/template_fields.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace Vantoro::Core {
namespace {
using Action = DriveButton::Action;
constexpr std::array<std::pair<std::string_view, Action>, 7> ACTIONS{{
    {"Accelerate", Action::Accelerate},
    {"Brake", Action::Brake},
    {"LeanBack", Action::LeanBack},
    {"LeanForward", Action::LeanForward},
    {"Boost", Action::Boost},
    {"ToCheckpoint", Action::ToCheckpoint},
    {"Pause", Action::Pause},
}};

// The release codes the session's ButtonUp takes.
int ReleaseCode(Action action) {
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

void DriveButton::ApplyFields(const Engine::TemplateFields& fields) {
    const std::string name = fields.String("action", "Accelerate");
    for (const auto& [text, value] : ACTIONS)
        if (text == name) {
            action = value;
            return;
        }
    Engine::Log::Error("DriveButton::ApplyFields", "unknown action '{}'", name);
}

void DriveButton::Start() {
    auto* button = GetComponent<Engine::Button>();
    if (!button) {
        Engine::Log::Error("DriveButton::Start", "{} has no button", sceneObject().name());
        return;
    }
    if (ReleaseCode(action) >= 0) {
        button->onPointerDown().AddListener([this] { Press(); });
        button->onPointerUp().AddListener([this] { Release(); });
    } else {
        button->onClick().AddListener([this] { Press(); });
    }
}

void DriveButton::Press() const {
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
    if (auto* session = PlaySessionActions::Current()) session->ButtonUp(ReleaseCode(action));
}

}  // namespace Vantoro::Core
