#pragma once
// Marks a body that a toggle's activation hands over to the physics (the object a released hinge,
// pin or rope held). It carries no behaviour of its own: the releasing object decides.
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"

namespace Vantoro::Objects {

class RigidbodyActivated : public Engine::Component {
public:
    std::string_view TypeName() const override { return "RigidbodyActivated"; }
    static void DeclareFields(Engine::FieldList<RigidbodyActivated>&) {}
};

}  // namespace Vantoro::Objects
