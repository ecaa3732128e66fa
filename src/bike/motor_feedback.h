#pragma once
// What the player sees and hears of the drive, once per frame: tyre smoke and the skid loop and
// marks, the engine note, and a pedal bike's chain wheel, pedals and the rider's sway.
namespace Vantoro::Engine {
class Transform;
}

namespace Vantoro::Gameplay::Bike {

class BikeMotor;

class MotorFeedback {
public:
    // The skid strength this frame: 0 in the air or rolling freely, the speed share when braking,
    // the spin share when the wheel spins on the spot.
    static float UpdateSmokeAndSkid(BikeMotor& motor);
    static void UpdateEngineSound(BikeMotor& motor, float frameTime);
    static void UpdatePedalling(BikeMotor& motor, float frameTime);
    // Rolls and shifts the pelvis from side to side with the chain wheel's turn.
    static void SwayPelvis(BikeMotor& motor, Engine::Transform& pelvis);
};

}  // namespace Vantoro::Gameplay::Bike
