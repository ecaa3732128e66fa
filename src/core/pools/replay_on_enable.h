#pragma once
// Starts the particle systems of a pooled effect from the beginning each time the effect is
// switched on, so a copy handed out again plays its burst again instead of staying spent. The
// systems are looked up once, so handing a copy out again costs no search.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class ParticleSystem;
}

namespace Vantoro::Core {

class ReplayOnEnable : public Engine::Component {
public:
    std::string_view TypeName() const override { return "ReplayOnEnable"; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::vector<Engine::Ref<Engine::ParticleSystem>> systems_;
};

}  // namespace Vantoro::Core
