#pragma once
#include "engine/assets/component_fields.h"
#include "engine/physics/joint.h"

namespace Vantoro::Engine {

// Welds the body to the connected body (or the world) in their relative pose at build time.
class FixedJoint : public Joint {
public:
    static void DeclareFields(FieldList<FixedJoint>& f) { f.Include(&Joint::DeclareFields); }
    std::string_view TypeName() const override { return "FixedJoint"; }

protected:
    void Configure(btGeneric6DofSpring2Constraint& constraint) const override;
};

}  // namespace Vantoro::Engine
