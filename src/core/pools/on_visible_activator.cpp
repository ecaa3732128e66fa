#include "core/pools/on_visible_activator.h"

#include "engine/assets/template_fields.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {

void OnVisibleActivator::ApplyFields(const Engine::TemplateFields& fields) {
    objectToActivate = fields.Object("objectToActivate");
}

void OnVisibleActivator::SetTargetActive(bool active) {
    if (auto* target = objectToActivate.get()) target->SetActive(active);
}

}  // namespace Vantoro::Core
