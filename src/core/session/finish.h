#pragma once
// The finish gate: passing it ends the run, once.
#include "core/session/run_gate.h"

namespace Vantoro::Core {

class Finish : public RunGate {
public:
    std::string_view TypeName() const override { return "Finish"; }
    static void DeclareFields(Engine::FieldList<Finish>& f) { f.Include(&RunGate::DeclareFields); }

protected:
    void Pass() override;
};

}  // namespace Vantoro::Core
