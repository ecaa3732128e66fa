#pragma once
// Keeps bodies in the play plane: once the object drifts past a depth bound, the depth velocity of
// every listed body is taken away each step (height and track velocity are left alone).
#include <vector>

#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class Rigidbody;
}

namespace Vantoro::Gameplay::Bike {

class TransformlLimits : public Engine::Component {
public:
    struct LimitVector {
        float maxX = 0.0f;
        float minX = 0.0f;
    };

    std::string_view TypeName() const override { return "TransformlLimits"; }
    // Fields: "limits" {"maxX", "minX"}, "limitChildren".
    static void DeclareFields(Engine::FieldList<TransformlLimits>& f);

    LimitVector limits;
    bool limitChildren = false;
    std::vector<Engine::Ref<Engine::Rigidbody>> rigids;

protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace Vantoro::Gameplay::Bike
