#pragma once
// Destroys its object a set time after its first frame; a reset of the level destroys it at once.
#include "core/pools/life_countdown.h"
#include "engine/assets/component_fields.h"

namespace Vantoro::Core {

class DestroyInTime : public Engine::Component {
public:
    std::string_view TypeName() const override { return "DestroyInTime"; }
    static void DeclareFields(Engine::FieldList<DestroyInTime>& f);

    void DestroyEmmediately();
    float timeLeft() const { return countdown_.timeLeft; }
    void OnFrameCall(Engine::FrameCallPoint point) override { countdown_.OnFrameCall(point); }

    float time = 1.0f;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    LifeCountdown countdown_{*this, [this] { DestroyEmmediately(); }};
};

}  // namespace Vantoro::Core
