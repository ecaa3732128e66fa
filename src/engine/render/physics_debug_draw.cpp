/*
 * Mirrors the physics world's debug lines into a LineRenderer on the same object, rewriting its
 * settings and points on each late update. Awake finds or adds that renderer and keeps a Ref,
 * which the later callbacks check for null before use.
 */
#include "engine/render/physics_debug_draw.h"

#include "engine/assets/component_fields.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/render/line_renderer.h"

namespace Vantoro::Engine {

void PhysicsDebugDraw::DeclareFields(FieldList<PhysicsDebugDraw>& f) {
    f.Field("color", &PhysicsDebugDraw::color, "Colour of the collider outlines");
    f.Field("width", &PhysicsDebugDraw::width, "Line width in metres", FieldRange{0.0f, FIELD_MAX});
}

void PhysicsDebugDraw::Awake() {
    LineRenderer* lines = GetComponent<LineRenderer>();
    lines_ = lines ? lines : sceneObject().AddComponent<LineRenderer>();
}

void PhysicsDebugDraw::OnEnable() {
    if (!PhysicsWorld::Of(engine()))
        Log::Error("PhysicsDebugDraw::OnEnable", "'{}': the engine has no physics world to show", sceneObject().name());
}

void PhysicsDebugDraw::LateUpdate() {
    PhysicsWorld* world = PhysicsWorld::Of(engine());
    LineRenderer* lines = lines_.get();
    if (!world || !lines) return;
    // Settings are written again each time, so changes made to them elsewhere last only until the
    // next late update.
    lines->segments = true;
    lines->useWorldSpace = true;
    lines->width = width;
    lines->startColor = lines->endColor = color;
    // Starting from empty drops last frame's outlines; three debug lines then give six points, as
    // from/to pairs.
    lines->points.clear();
    for (const DebugLine& line : world->DebugLines()) {
        lines->points.push_back(line.from);
        lines->points.push_back(line.to);
    }
}

void PhysicsDebugDraw::OnDisable() {
    if (LineRenderer* lines = lines_.get()) lines->points.clear();
}

}  // namespace Vantoro::Engine
