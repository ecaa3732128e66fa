/*
 * Derives the whole airflow from one number, the handle's local height. Awake records the
 * template's handle height and particle lifetime as the base for later scaling, so it has to run
 * before the handle is first moved.
 */
#include "objects/hazards/fan_area.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Vantoro::Objects {

void FanArea::DeclareFields(Engine::FieldList<FanArea>& f) {
    f.Field("top", &FanArea::top, "The height handle");
    f.Field("windTrigger", &FanArea::windTrigger, "The wind volume's box, on its own child centred in the airflow");
    f.Field("airflow", &FanArea::airflow, "The airflow's drawing, one metre tall before stretching");
    f.Field("windParticles", &FanArea::windParticles, "The particles blown up the airflow");
}

void FanArea::Awake() {
    if (auto* handle = top.get()) baseDist = handle->transform().localPosition().y;
    if (auto* particles = windParticles.get()) baseLifetime = particles->startLifetime;
}

void FanArea::Rebuild() {
    if (auto* handle = top.get()) Rebuild(handle->transform().position());
}

void FanArea::Rebuild(Engine::Vec3 topWorldPosition) {
    auto* handle = top.get();
    if (!handle) return;
    handle->transform().SetPosition(topWorldPosition);
    // Setting the world position and reading back the local one converts the height into the fan's
    // own axes; the sideways part is then dropped, which keeps the handle on the centre line.
    const float h = std::max(MIN_HEIGHT, handle->transform().localPosition().y);
    handle->transform().SetLocalPosition({0.0f, h, 0.0f});
    // Half the height centres the shapes between base and handle: a height of 6 gives 3. If there
    // is a wind box, its x and z replace the zeros and are passed on to the drawing.
    Engine::Vec3 wind(0.0f, h / 2.0f, 0.0f);
    if (auto* box = windTrigger.get()) {
        const Engine::Vec3 size = box->size();
        box->SetSize({size.x, h, size.z});
        Engine::Transform& centre = box->transform();
        wind = {centre.localPosition().x, h / 2.0f, centre.localPosition().z};
        centre.SetLocalPosition(wind);
    }
    if (auto* drawing = airflow.get()) {
        drawing->transform().SetLocalPosition(wind);
        const Engine::Vec3 scale = drawing->transform().localScale();
        drawing->transform().SetLocalScale({scale.x, h, scale.z});
    }
    // Scaled from the template's values, so repeated rebuilds do not compound: height 6 over a
    // base of 3 turns a lifetime of 2 into 4. The baseDist test also prevents a division by zero
    // when Awake found no handle.
    if (auto* particles = windParticles.get(); particles && baseDist > 0.0f)
        particles->startLifetime = std::max(MIN_LIFETIME, h / baseDist * baseLifetime);
}

}  // namespace Vantoro::Objects
