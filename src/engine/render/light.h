#pragma once
// The sun: one directional light shining along its object's forward axis, plus the ambient term
// that keeps faces turned away from it readable. The first enabled light is the one used.
#include <string_view>

#include "engine/math/math_types.h"
#include "engine/scene/component.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class Light : public Component {
public:
    std::string_view TypeName() const override { return "Light"; }
    static void DeclareFields(FieldList<Light>& f);

    Vec4 color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 1.0f;
    Vec4 ambientColor{0.42f, 0.45f, 0.52f, 1.0f};

protected:
    // An enabled light is in the renderer's registry.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vantoro::Engine
