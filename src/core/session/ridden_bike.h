#pragma once
// The handles the bot and the run report read of the bike being ridden: its parts table and its
// two wheels, looked up once when a bike is placed (a replaced bike is looked up again) rather
// than searched by name every frame.
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class SceneObject;
}
namespace Vantoro::Gameplay::Bike {
class BikeParts;
class Wheel;
}  // namespace Vantoro::Gameplay::Bike

namespace Vantoro::Core {

class RiddenBike {
public:
    // Binds to `bike` unless already bound to it; true when the frame and its body are there.
    bool Follow(Engine::SceneObject* bike);

    Gameplay::Bike::BikeParts* parts() const;
    Gameplay::Bike::Wheel* frontWheel() const;
    Gameplay::Bike::Wheel* rearWheel() const;
    Engine::SceneObject* frame() const;

private:
    Engine::Ref<Engine::SceneObject> bike_;
    Engine::Ref<Gameplay::Bike::BikeParts> parts_;
    Engine::Ref<Gameplay::Bike::Wheel> front_, rear_;
};

}  // namespace Vantoro::Core
