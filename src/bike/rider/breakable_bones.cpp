/*
 * Registers the sound settings through DeathSound's own declaration, bound to the sound member,
 * and the broken bones as an object list.
 */
#include "bike/rider/breakable_bones.h"

#include "bike/rider/rider_fields.h"

namespace Vantoro::Gameplay::Rider {

void BreakableBones::DeclareFields(Engine::FieldList<BreakableBones>& f) {
    DeathSound::Declare(f, &BreakableBones::sound);
    ObjectListField(f, "brokenBones", &BreakableBones::brokenBones, "Bones that broke");
}

}  // namespace Vantoro::Gameplay::Rider
