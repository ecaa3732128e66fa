#pragma once
// A hinge: what it holds swings about the depth axis through the hinge.
#include "objects/joints/joint_object.h"

namespace Vantoro::Objects {

class HingeObject : public JointObject {
public:
    std::string_view TypeName() const override { return "HingeObject"; }
    static void DeclareFields(Engine::FieldList<HingeObject>& f) { f.Include(&JointObject::DeclareFields); }

protected:
    Engine::Joint* AddJoint(Engine::SceneObject& carrier) override;
};

}  // namespace Vantoro::Objects
