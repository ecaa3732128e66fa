#pragma once
// The part of a resizable object that turns its size handle into geometry (a straight or arc
// platform, a falsework): the scaled-part settings constrain the handle and then hand it over.
// An operation a part has no use for does nothing.
#include <optional>

#include "engine/math/math_types.h"
#include "level/level_object_layer.h"

namespace Vantoro::Objects {

class ScaledPartEditScript {
public:
    virtual ~ScaledPartEditScript() = default;

    virtual void Rotate() {}
    // From the handle's local position, already constrained by the settings.
    virtual void Scale(Engine::Vec3 handleLocalPosition) {}
    virtual void Rebuild() {}
    // Where the handle belongs for the part's current size, in the object's space; nothing when
    // the handle stays where it was dragged.
    virtual std::optional<Engine::Vec3> Parse() const { return std::nullopt; }
    virtual void SetLayer(Level::LevelObjectLayer layer) {}
};

}  // namespace Vantoro::Objects
