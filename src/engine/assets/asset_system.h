#pragma once
// Completes asynchronous asset loads at the start of each frame.
#include "engine/scene/subsystem.h"

namespace Vantoro::Engine {

class AssetSystem : public Subsystem {
public:
    SubsystemSlot slot() const override { return SubsystemSlot::Assets; }
    void PollEvents() override;
};

}  // namespace Vantoro::Engine
