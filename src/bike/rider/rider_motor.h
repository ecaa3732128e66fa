#pragma once
// What the rider needs from the bike's motor, without knowing the motor: the current drive torque
// (negative while the motor pulls backward). The motor implements it; the rider finds it on the
// bike root or below.
namespace Vantoro::Gameplay::Rider {

class RiderMotor {
public:
    virtual ~RiderMotor() = default;
    virtual float riderTorque() const = 0;
};

}  // namespace Vantoro::Gameplay::Rider
