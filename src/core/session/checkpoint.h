#pragma once
// A checkpoint gate: the first time the bike passes it in a run, a return after a crash starts
// from its reset point instead of the level's start.
#include "core/pools/poolable_id.h"
#include "core/session/run_gate.h"

namespace Vantoro::Core {

class Checkpoint : public RunGate {
public:
    std::string_view TypeName() const override { return "Checkpoint"; }
    static void DeclareFields(Engine::FieldList<Checkpoint>& f);

    // Where the bike is put on a return; the gate itself when not set.
    Engine::Ref<Engine::SceneObject> resetPoint;
    PoolableId burst = PoolableId::Unknown;  // the pooled burst shown when passed

protected:
    void Pass() override;
};

}  // namespace Vantoro::Core
