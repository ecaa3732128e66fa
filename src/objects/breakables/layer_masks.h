#pragma once
// Layer masks as the breakables' templates write them (plain integers), and the one membership
// test their contact and blast rules share.
#include <string>

#include "engine/assets/component_fields.h"
#include "engine/physics/layer_collision_matrix.h"

namespace Vantoro::Engine {
class SceneObject;
}

namespace Vantoro::Objects {

bool InLayerMask(Engine::LayerMask mask, const Engine::SceneObject& object);

template <class C>
void DeclareLayerMask(Engine::FieldList<C>& f, std::string name, Engine::LayerMask C::*member, std::string help) {
    f.template Field<int>(
        std::move(name), [member](const C& c) { return static_cast<int>(c.*member); },
        [member](C& c, int bits) { c.*member = static_cast<Engine::LayerMask>(bits); }, std::move(help));
}

}  // namespace Vantoro::Objects
