/*
 * Switches the referenced object on or off as visibility callbacks reach this component; when the
 * reference yields null, they do nothing.
 */
#include "core/pools/on_visible_activator.h"

#include "engine/scene/scene_object.h"

namespace Vantoro::Core {

void OnVisibleActivator::DeclareFields(Engine::FieldList<OnVisibleActivator>& f) {
    f.Field("objectToActivate", &OnVisibleActivator::objectToActivate, "Switched on only while this object is seen");
}

void OnVisibleActivator::SetTargetActive(bool active) {
    if (auto* target = objectToActivate.get()) target->SetActive(active);
}

}  // namespace Vantoro::Core
