#pragma once
// A developer scene's stand-in for the play session: places the run's bike (BikeSelection) at a
// start point, points the follow camera at it and rides it by a fixed script, so screenshots
// show a bike standing still or turning a back flip off a kicker, the same every run.
#include "core/state/play_session_state.h"
#include "engine/assets/component_fields.h"
#include "engine/math/math_types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Gameplay::Bike {

class BikeShowcase : public Engine::Component {
public:
    enum class Ride { Stand, BackFlip };

    ~BikeShowcase() override;
    std::string_view TypeName() const override { return "BikeShowcase"; }
    static void DeclareFields(Engine::FieldList<BikeShowcase>& f);

    Ride ride = Ride::Stand;
    Engine::Vec3 start{0.0f};
    // With a back flip: the track position past which the bike is over the kicker's lip.
    float kickerLipZ = 0.0f;
    Engine::Ref<Engine::SceneObject> bike;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    Core::PlaySessionState session_;
    bool airborne_ = false;
    float turned_ = 0.0f;  // degrees of nose-up rotation since leaving the kicker
    float lastPitch_ = 0.0f;
};

}  // namespace Vantoro::Gameplay::Bike
