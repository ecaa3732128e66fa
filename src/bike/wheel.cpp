#include "bike/wheel.h"

#include "core/events/event_names.h"
#include "engine/assets/template_fields.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;

Wheel::Wheel() : events_(this) {}

void Wheel::ApplyFields(const TemplateFields& fields) {
    front = fields.Bool("front", front);
    isFixPos = fields.Bool("isFixPos", isFixPos);
    posOffset = fields.Vector3("posOffset", posOffset);
    if (fields.Has("posFix")) posFix = fields.Object("posFix");
    if (fields.Has("visualWheel")) visualWheel = fields.Object("visualWheel");
}

void Wheel::Awake() {
    if (!front) {
        SceneObject& dir = engine().CreateChild(WHEEL_DIR, transform());
        dir.transform().SetLocalPosition(VEC3_ZERO);
        wheelDir = &dir;
    }
    rigid = GetComponent<Rigidbody>();
    coll = GetComponent<Collider>();
}

void Wheel::OnEnable() { events_.Listen(Core::Events::REBUILD_LEVEL, [this] { ResetWheel(); }); }

void Wheel::OnDisable() { events_.StopAll(); }

void Wheel::ResetWheel() { onTheGround = false; }

Transform& Wheel::groundFrame() const { return wheelDir ? wheelDir->transform() : transform(); }

void Wheel::FixedUpdate() {
    Rigidbody* body = rigid.get();
    if (!body) return;
    if (posFix && isFixPos) body->SetPosition(posFix->transform().position() + posOffset);
    if (visualWheel) visualWheel->transform().SetRotation(body->rotation());
}

void Wheel::Touch(const Collision& collision) {
    onTheGround = true;
    if (front || collision.contactCount() == 0) return;
    const ContactPoint& contact = collision.GetContact(0);
    wheelDirection = glm::cross(VEC3_RIGHT, contact.normal);
    if (wheelDir && glm::length(wheelDirection) > 0.0f)
        wheelDir->transform().SetRotation(LookRotation(wheelDirection, VEC3_UP));
    groundNormal = contact.normal;
    groundContact = contact.point;
    groundTransform = &collision.gameObject();
}

void Wheel::OnCollisionExit(const Collision&) { onTheGround = false; }

}  // namespace Vantoro::Gameplay::Bike
