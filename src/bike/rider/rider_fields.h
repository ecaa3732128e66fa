/*
 * Adapts members that a component stores in one form to the form the field list exchanges. The
 * helpers pass a getter and a setter built around a pointer to member, which the lambdas capture
 * by value, so they stay usable after the helper returns.
 */
#pragma once
// Field declarations the rider's components share: object references kept as handles, layer masks
// written as integers, as the templates write them.
#include <string>
#include <vector>

#include "engine/assets/component_fields.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Rider {

template <class C>
void ObjectField(Engine::FieldList<C>& f, std::string name, Engine::Ref<Engine::SceneObject> C::*member, std::string help) {
    f.template Field<Engine::SceneObject*>(
        std::move(name), [member](const C& c) { return (c.*member).get(); },
        [member](C& c, Engine::SceneObject* object) { c.*member = object; }, std::move(help));
}

// The setter replaces the whole list, so assigning an empty one clears it.
template <class C>
void ObjectListField(Engine::FieldList<C>& f, std::string name, std::vector<Engine::Ref<Engine::SceneObject>> C::*member,
                     std::string help) {
    f.template Field<std::vector<Engine::SceneObject*>>(
        std::move(name),
        [member](const C& c) {
            std::vector<Engine::SceneObject*> out;
            // An empty handle is passed on as a null entry instead of being skipped, so positions
            // in the list stay the same.
            for (const auto& r : c.*member) out.push_back(r.get());
            return out;
        },
        [member](C& c, std::vector<Engine::SceneObject*> objects) { (c.*member).assign(objects.begin(), objects.end()); },
        std::move(help));
}

template <class C>
void LayerMaskField(Engine::FieldList<C>& f, std::string name, Engine::LayerMask C::*member, std::string help) {
    // Both directions are plain casts with no range check.
    f.template Field<int>(
        std::move(name), [member](const C& c) { return static_cast<int>(c.*member); },
        [member](C& c, int bits) { c.*member = static_cast<Engine::LayerMask>(bits); }, std::move(help));
}

}  // namespace Vantoro::Gameplay::Rider
