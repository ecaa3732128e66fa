#pragma once
// A pin: what it holds is welded where it is.
#include "objects/joints/joint_object.h"

namespace Vantoro::Objects {

class PinObject : public JointObject {
public:
    std::string_view TypeName() const override { return "PinObject"; }
    static void DeclareFields(Engine::FieldList<PinObject>& f) { f.Include(&JointObject::DeclareFields); }

protected:
    Engine::Joint* AddJoint(Engine::SceneObject& carrier) override;
};

}  // namespace Vantoro::Objects
