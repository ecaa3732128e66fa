/*
 * Shapes a part from its "Top" handle. Loading a record and dragging both end in `Rebuild`, which
 * constrains the handle in local space and then scales and turns either the renderer or the edit
 * script, as `autoScale` and `autoRotate` choose separately. `Parse` goes the other way: the edit
 * script may place the handle before the record is written. Layer changes run through
 * `RebuildPart`, which does nothing without an edit script.
 */
#include "objects/level_object_settings_scaled_part.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/math/rotation.h"
#include "engine/scene/scene_object.h"
#include "objects/settings_fields.h"

namespace Vantoro::Objects {

namespace {
using Lock_ = LevelObjectSettingsScaledPart::LockType;
const std::vector<std::pair<std::string, Lock_>> LOCKS{
    {"None", Lock_::None}, {"Both", Lock_::Both}, {"Positive", Lock_::Positive}, {"Negative", Lock_::Negative}};
}  // namespace

void LevelObjectSettingsScaledPart::DeclareFields(Engine::FieldList<LevelObjectSettingsScaledPart>& f) {
    using Engine::FieldRange;
    DeclareSettingsFields(f);
    f.Field("autoScale", &LevelObjectSettingsScaledPart::autoScale, "Stretch the renderer to the handle instead of the edit script");
    f.Field("autoRotate", &LevelObjectSettingsScaledPart::autoRotate, "Turn the renderer to the handle instead of the edit script");
    f.Field("baseDist", &LevelObjectSettingsScaledPart::baseDist, "Handle distance at which the renderer has scale 1",
            FieldRange{0.001f, Engine::FIELD_MAX});
    f.Choice("lockZ", &LevelObjectSettingsScaledPart::lockZ, LOCKS, "How the handle may move along the track");
    f.Choice("lockY", &LevelObjectSettingsScaledPart::lockY, LOCKS, "How the handle may move up and down");
    f.Field("minDist", &LevelObjectSettingsScaledPart::minDist, "Closest the handle comes to the origin",
            FieldRange{0.0f, Engine::FIELD_MAX});
    f.Choice("objectLayer", &LevelObjectSettingsScaledPart::objectLayer,
             {{"Back", Level::LevelObjectLayer::Back}, {"Mid", Level::LevelObjectLayer::Mid},
              {"Front", Level::LevelObjectLayer::Front}},
             "Depth layer the part is built in, when the template allows layers");
}

LevelObjectSettingsScaledPart::LevelObjectSettingsScaledPart() {
    hasDragerObject = true;
    dragerName_ = "Top";
}

// Without a handle the getter yields no value. The setter raises `topApplied_`, which tells
// `SetData` that the part has already been rebuilt from the stored position.
void LevelObjectSettingsScaledPart::DescribeKeys(SettingsKeys& keys) {
    keys.Vector(
        "top",
        [this]() -> std::optional<Level::MyVector> {
            const Engine::Transform* handle = top();
            if (!handle) return std::nullopt;
            const Engine::Vec3 p = handle->position();
            return Level::MyVector(p.x, p.y, p.z);
        },
        [this](const Level::MyVector& v) {
            topApplied_ = true;
            Rebuild({v.x, v.y, v.z});
        });
}

ScaledPartEditScript* LevelObjectSettingsScaledPart::editScript() const {
    std::vector<ScaledPartEditScript*> scripts;
    sceneObject().GetComponents(scripts);
    return scripts.empty() ? nullptr : scripts.front();
}

float LevelObjectSettingsScaledPart::Lock(float value, LockType lock) {
    switch (lock) {
        case LockType::None: return value;
        case LockType::Both: return 0.0f;
        case LockType::Positive: return std::max(value, 0.01f);
        case LockType::Negative: return std::min(value, -0.01f);
    }
    return value;
}

// Works in the local y-z plane and drops x. The locks come first, then the shortest distance: y
// 0.03 and z 0.04 have length 0.05, so a `minDist` of 0.18 stretches them to 0.108 and 0.144.
Engine::Vec3 LevelObjectSettingsScaledPart::Constrained(Engine::Vec3 local) const {
    Engine::Vec2 yz(Lock(local.y, lockY), Lock(local.z, lockZ));
    const float length = glm::length(yz);
    if (length < minDist) {
        // A handle dropped on the origin has no direction: it goes out along the axis it may use.
        const Engine::Vec2 along = length > 0.0f ? yz / length
                                   : lockZ == LockType::Both ? Engine::Vec2(lockY == LockType::Negative ? -1.0f : 1.0f, 0.0f)
                                                             : Engine::Vec2(0.0f, lockZ == LockType::Negative ? -1.0f : 1.0f);
        yz = along * minDist;
    }
    return {0.0f, yz.x, yz.y};
}

void LevelObjectSettingsScaledPart::Rebuild(Engine::Vec3 topPos) {
    Engine::Transform* handle = top();
    if (!handle) return;
    // Setting the world position and reading the local one back converts it into the parent's
    // space, where the locks apply.
    handle->SetPosition(topPos);
    const Engine::Vec3 local = Constrained(handle->localPosition());
    handle->SetLocalPosition(local);
    ScaledPartEditScript* script = editScript();
    Engine::Transform* renderer = rend ? &rend->transform() : nullptr;
    if (autoScale && renderer) {
        const Engine::Vec3 s = renderer->localScale();
        // Only y is stretched: a handle 0.36 away with `baseDist` 0.18 gives scale 2. `baseDist`
        // divides here and must not be 0; its declared range starts at 0.001.
        renderer->SetLocalScale({s.x, glm::length(local) / baseDist, s.z});
    } else if (!autoScale && script) {
        script->Scale(local);
    }
    if (autoRotate && renderer) {
        // Amounts to 90 degrees minus the handle's angle from z towards y: a handle straight up
        // gives 0, one along positive z gives 90.
        const float degrees = 180.0f - (std::atan2(local.y, local.z) * 57.29578f + 90.0f);
        renderer->SetRotation(Engine::QuatFromEuler({degrees, 0.0f, 0.0f}));
    } else if (!autoRotate && script) {
        script->Rotate();
    }
}

// The script's position has to reach the handle before the base call, because the `top` key reads
// its value from the handle.
Level::LevelObject LevelObjectSettingsScaledPart::Parse() {
    if (ScaledPartEditScript* script = editScript(); script && top())
        if (const auto local = script->Parse()) top()->SetLocalPosition(*local);
    return LevelObjectSettings::Parse();
}

void LevelObjectSettingsScaledPart::SetData(const std::optional<Level::SettingsTable>& data) {
    // Cleared before the base class applies the keys, so that a flag left from an earlier load
    // cannot pass for this one.
    topApplied_ = false;
    LevelObjectSettings::SetData(data);
    // No `top` was applied, so the part is rebuilt from where the handle stands, keeping shape and
    // handle in step.
    if (!topApplied_)
        if (Engine::Transform* handle = top()) Rebuild(handle->position());
}

// The ray is ignored: the part follows the handle's current position, and null is returned because
// there is no target object to report.
LevelObjectSettings* LevelObjectSettingsScaledPart::ProcessDragerPos(const Engine::Ray&) {
    if (Engine::Transform* handle = top()) Rebuild(handle->position());
    return nullptr;
}

Level::LevelObjectLayer LevelObjectSettingsScaledPart::GetLayer() {
    return useLayer ? objectLayer : Level::LevelObjectLayer::Mid;
}

void LevelObjectSettingsScaledPart::RebuildPart() {
    if (ScaledPartEditScript* script = editScript()) {
        // The layer is handed over first, so that the rebuild already uses it.
        script->SetLayer(objectLayer);
        script->Rebuild();
    }
}

Level::LevelObjectLayer LevelObjectSettingsScaledPart::NextLayer(Level::LevelObjectLayer current) {
    // A part without layers falls back to Mid and is still rebuilt.
    if (!useLayer) {
        objectLayer = Level::LevelObjectLayer::Mid;
    } else {
        const auto value = static_cast<std::int32_t>(current);
        // A stored value outside the three layers is kept as it is.
        objectLayer = value < 0 || value > 2 ? current : static_cast<Level::LevelObjectLayer>((value + 1) % 3);
    }
    RebuildPart();
    return objectLayer;
}

void LevelObjectSettingsScaledPart::SetLayer(Level::LevelObjectLayer layer) {
    // Unlike `NextLayer`, this leaves a part without layers untouched and does not rebuild it.
    if (!useLayer) return;
    objectLayer = layer;
    RebuildPart();
}

}  // namespace Vantoro::Objects
