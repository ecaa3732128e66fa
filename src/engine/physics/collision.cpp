/*
 * Looks up the other side's body, object and transform through its collider when asked, so other_
 * must be set first.
 */
#include "engine/physics/collision.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {

Rigidbody* Collision::rigidbody() const { return other_->attachedRigidbody(); }
SceneObject& Collision::gameObject() const { return other_->sceneObject(); }
Transform& Collision::transform() const { return other_->transform(); }

}  // namespace Vantoro::Engine
