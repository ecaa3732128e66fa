#pragma once
// Carries what lies under it back and forth between its start and its end handle, welded to its
// carriage. Without anything to carry it is absent for the run.
#include "objects/movers/travel_unit.h"

namespace Vantoro::Engine {
class FixedJoint;
}

namespace Vantoro::Objects {

class MoverObject : public TravelUnit {
public:
    std::string_view TypeName() const override { return "MoverObject"; }
    static void DeclareFields(Engine::FieldList<MoverObject>& f) { f.Include(&TravelUnit::DeclareFields); }

    void Reset() override;
    void ActivateByToggle() override;
    void SetUseFixedJoint(bool value) override;

    Engine::Ref<Engine::Joint> fixedJoint;
    bool useFixedJoint = true;

protected:
    void Attach(const ProbeResult& found) override;
    void FixedUpdate() override;
    void ChangeDirection() override;
    bool TravelStopped() const override { return !active; }
};

}  // namespace Vantoro::Objects
