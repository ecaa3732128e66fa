#pragma once
// Turns what lies under it round and round at its speed, for a limited time or without limit.
#include "objects/movers/turn_unit.h"

namespace Vantoro::Objects {

class RotatorFullObject : public TurnUnit {
public:
    std::string_view TypeName() const override { return "RotatorFullObject"; }
    static void DeclareFields(Engine::FieldList<RotatorFullObject>& f) { f.Include(&TurnUnit::DeclareFields); }

protected:
    void Attach(const ProbeResult& found) override;
    void FixedUpdate() override;
};

}  // namespace Vantoro::Objects
