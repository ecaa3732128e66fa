/*
 * Turns collision callbacks into ground state that other code reads from the wheel's public
 * fields. Enter and stay both go through `Touch`, exit clears only the flag, and a level rebuild
 * clears it too. The fixed step separately pins the body to its anchor and copies its rotation to
 * the visual.
 */
#include "bike/wheel.h"

#include "core/events/event_names.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;

Wheel::Wheel() : events_(this) {}

void Wheel::DeclareFields(FieldList<Wheel>& f) {
    f.Field("front", &Wheel::front, "The front wheel (the rear one also reads the ground's direction)");
    f.Field("isFixPos", &Wheel::isFixPos, "Keep the body on posFix while set");
    f.Field("posOffset", &Wheel::posOffset, "Offset from posFix");
    f.Field("posFix", &Wheel::posFix, "A point the wheel's body is held on");
    f.Field("visualWheel", &Wheel::visualWheel, "A visual that takes the body's rotation");
}

void Wheel::Awake() {
    // `front` must hold its final value by now, since it decides whether the direction child
    // exists and so what `groundFrame` returns.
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
    // Right crossed with the normal points along the slope: a 30 degree rise has the normal (0,
    // 0.87, -0.5) and gives (0, 0.5, 0.87). A purely sideways normal gives zero length, and the
    // child then keeps its last rotation.
    wheelDirection = glm::cross(VEC3_RIGHT, contact.normal);
    if (wheelDir && glm::length(wheelDirection) > 0.0f)
        wheelDir->transform().SetRotation(LookRotation(wheelDirection, VEC3_UP));
    groundNormal = contact.normal;
    groundContact = contact.point;
    groundTransform = &collision.gameObject();
}

// The last normal, point and direction stay readable in the air.
void Wheel::OnCollisionExit(const Collision&) { onTheGround = false; }

}  // namespace Vantoro::Gameplay::Bike
