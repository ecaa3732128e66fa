#pragma once
// A volume the rider must not enter (a drop into the void, deep water): inside it the rider is
// thrown off the bike.
#include "objects/hazards/hazard_volume.h"

namespace Vantoro::Engine {
class Collider;
}

namespace Vantoro::Objects {

class JumpOff : public HazardVolume {
public:
    std::string_view TypeName() const override { return "JumpOff"; }
    static void DeclareFields(Engine::FieldList<JumpOff>& f) { f.Include(&HazardVolume::DeclareFields); }
    void OnTriggerStay(Engine::Collider& other) override;
};

}  // namespace Vantoro::Objects
