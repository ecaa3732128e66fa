/*
 * Registers a bone's joint limits, its two angular drives and its broken flag as named fields. The
 * limits and the flag are plain fields, while each drive is a group with its own nested keys.
 */
#include "bike/rider/breakable_bone.h"


namespace Vantoro::Gameplay::Rider {

namespace {

// Both drive groups use this one description, so a key added or renamed here changes in
// angularXDrive and angularYZDrive alike.
void DeclareDrive(Engine::FieldList<Engine::JointDrive>& d) {
    d.Field("positionSpring", &Engine::JointDrive::positionSpring, "Pull towards the target");
    d.Field("positionDamper", &Engine::JointDrive::positionDamper, "Damping");
    d.Field("maximumForce", &Engine::JointDrive::maximumForce, "Largest force");
}

}  // namespace

void BreakableBone::DeclareFields(Engine::FieldList<BreakableBone>& f) {
    f.Field("lowAngularXLimit", &BreakableBone::lowAngularXLimit, "Lowest angle about x, in degrees");
    f.Field("highAngularXLimit", &BreakableBone::highAngularXLimit, "Highest angle about x, in degrees");
    f.Field("angularYLimit", &BreakableBone::angularYLimit, "Limit about y, in degrees");
    f.Field("angularZLimit", &BreakableBone::angularZLimit, "Limit about z, in degrees");
    f.Group("angularXDrive", &BreakableBone::angularXDrive, "Drive about x", DeclareDrive);
    f.Group("angularYZDrive", &BreakableBone::angularYZDrive, "Drive about y and z", DeclareDrive);
    f.Field("broken", &BreakableBone::broken, "The bone broke");
}

}  // namespace Vantoro::Gameplay::Rider
