#include "engine/ui/default_behaviour_ui.h"

#include "engine/assets/template_fields.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {

void DefaultBehaviourUI::ApplyFields(const TemplateFields& fields) { hideOnStart = fields.Bool("hideOnStart", hideOnStart); }

void DefaultBehaviourUI::Show(bool) { sceneObject().SetActive(true); }

void DefaultBehaviourUI::Hide(bool) { sceneObject().SetActive(false); }

void DefaultBehaviourUI::Start() {
    if (hideOnStart) Hide(false);
}

}  // namespace Vantoro::Engine
