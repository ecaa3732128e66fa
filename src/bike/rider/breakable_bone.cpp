#include "bike/rider/breakable_bone.h"

#include "engine/assets/template_fields.h"

namespace Vantoro::Gameplay::Rider {

namespace {

void ReadDrive(const Engine::TemplateFields& fields, const char* name, Engine::JointDrive& drive) {
    const auto group = fields.Group(name);
    if (!group) return;
    drive.positionSpring = group->Float("positionSpring", drive.positionSpring);
    drive.positionDamper = group->Float("positionDamper", drive.positionDamper);
    drive.maximumForce = group->Float("maximumForce", drive.maximumForce);
}

}  // namespace

void BreakableBone::ApplyFields(const Engine::TemplateFields& fields) {
    lowAngularXLimit = fields.Float("lowAngularXLimit", lowAngularXLimit);
    highAngularXLimit = fields.Float("highAngularXLimit", highAngularXLimit);
    angularYLimit = fields.Float("angularYLimit", angularYLimit);
    angularZLimit = fields.Float("angularZLimit", angularZLimit);
    ReadDrive(fields, "angularXDrive", angularXDrive);
    ReadDrive(fields, "angularYZDrive", angularYZDrive);
    broken = fields.Bool("broken", broken);
}

}  // namespace Vantoro::Gameplay::Rider
