#pragma once
// Starts the particle systems of a pooled effect from the beginning each time the effect is
// switched on, so a copy handed out again plays its burst again instead of staying spent.
#include "engine/scene/component.h"

namespace Vantoro::Core {

class ReplayOnEnable : public Engine::Component {
public:
    std::string_view TypeName() const override { return "ReplayOnEnable"; }

protected:
    void OnEnable() override;
};

}  // namespace Vantoro::Core
