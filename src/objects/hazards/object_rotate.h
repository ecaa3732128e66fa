#pragma once
// A decorative part that spins, or swings to and fro about its start rotation.
#include "engine/assets/component_fields.h"
#include "engine/math/math_types.h"
#include "engine/scene/component.h"

namespace Vantoro::Objects {

class ObjectRotate : public Engine::Component {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    enum class Rotation { Global = 0, Local = 1 };
    enum class RotationType { Normal = 0, PingPong = 1 };

    std::string_view TypeName() const override { return "ObjectRotate"; }
    static void DeclareFields(Engine::FieldList<ObjectRotate>& f);

    // Scales every rotator that opts in (`useTimescale`), as a slow-motion effect does.
    static inline float timeScale = 1.0f;

    // The swing phase in [0, 1] at `elapsed` seconds after the start.
    float PingPongPhase(float elapsed) const;

    Engine::Vec3 startRotation{-30.0f, 70.0f, 0.0f};
    float rotationSpeed = 30.0f;
    Axis rotationAxis = Axis::Y;
    Rotation rotation = Rotation::Global;
    Engine::Vec3 rotAxis{0.0f, 1.0f, 0.0f};
    RotationType rotationType = RotationType::Normal;
    float pingPongAngle = 30.0f;
    bool smoothPingPong = false;
    bool useTimescale = false;
    float t = 0.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    float Speed() const { return useTimescale ? rotationSpeed * timeScale : rotationSpeed; }
    float elapsed_ = 0.0f;
};

}  // namespace Vantoro::Objects
