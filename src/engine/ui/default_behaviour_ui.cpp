/*
 * Shows and hides a panel by switching its object's active state, and hides it at Start when
 * hideOnStart is set.
 */
#include "engine/ui/default_behaviour_ui.h"

#include "engine/assets/component_fields.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {

void DefaultBehaviourUI::DeclareFields(FieldList<DefaultBehaviourUI>& f) {
    f.Field("hideOnStart", &DefaultBehaviourUI::hideOnStart, "Starts hidden");
}

void DefaultBehaviourUI::Show(bool) { sceneObject().SetActive(true); }

void DefaultBehaviourUI::Hide(bool) { sceneObject().SetActive(false); }

void DefaultBehaviourUI::Start() {
    // Calls the virtual Hide, so an override runs here too, told not to animate.
    if (hideOnStart) Hide(false);
}

}  // namespace Vantoro::Engine
