#pragma once
#include "engine/scene/component.h"

namespace Vantoro::Core {

// Lives in the "Boot" scene: fixes the frame rate the whole game is tuned for.
class Bootstrapper : public Engine::Component {
public:
    static constexpr int TARGET_FRAME_RATE = 30;
    std::string_view TypeName() const override { return "Bootstrapper"; }

protected:
    void Awake() override;
};

}  // namespace Vantoro::Core
