#pragma once
// Switches its object off a set time after each enable: how a pooled effect returns to its pool.
// A rebuild or reset of the level switches it off at once.
#include "core/pools/life_countdown.h"
#include "engine/assets/component_fields.h"

namespace Vantoro::Core {

class DisableInTime : public Engine::Component {
public:
    std::string_view TypeName() const override { return "DisableInTime"; }
    static void DeclareFields(Engine::FieldList<DisableInTime>& f);

    void DisableSelf() { sceneObject().SetActive(false); }
    float timeLeft() const { return countdown_.timeLeft; }
    void OnFrameCall(Engine::FrameCallPoint point) override { countdown_.OnFrameCall(point); }

    float timeTotal = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LifeCountdown countdown_{*this, [this] { DisableSelf(); }};
};

}  // namespace Vantoro::Core
