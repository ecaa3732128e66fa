/*
 * Places a bike and feeds it scripted input through a play session state of its own. Start makes
 * that state the current one before it creates the bike, then aims the camera. Each physics step
 * of a back flip reads the wheels and the frame's pitch and writes throttle and lean into the
 * state for the bike to use.
 */
#include "bike/bike_showcase.h"

#include <cmath>

#include "bike/bike_selection.h"
#include "bike/camera_follow.h"
#include "bike/wheel.h"
#include "engine/assets/template_library.h"
#include "engine/math/math_functions.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;

namespace {
constexpr float FLIP_RELEASE_DEGREES = 290.0f;
}

void BikeShowcase::DeclareFields(FieldList<BikeShowcase>& f) {
    f.Choice("ride", &BikeShowcase::ride, {{"Stand", Ride::Stand}, {"BackFlip", Ride::BackFlip}}, "What the bike does");
    f.Field("start", &BikeShowcase::start, "Where the bike stands at the start");
    f.Field("kickerLipZ", &BikeShowcase::kickerLipZ, "Track position of the kicker's lip");
}

// The current state points at a member of this object, so it must be withdrawn before that member
// dies; a state set by someone else since then is left alone.
BikeShowcase::~BikeShowcase() {
    if (&Core::PlaySessionState::Current() == &session_) Core::PlaySessionState::SetCurrent(nullptr);
}

void BikeShowcase::Start() {
    Core::PlaySessionState::SetCurrent(&session_);
    const std::string path = BikeSelection::TemplatePath(0);
    bike = TemplateLibrary::Global().Instantiate(engine(), path, start, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!bike) {
        Log::Error("BikeShowcase::Start", "no bike template {}", path);
        return;
    }
    CameraFollow* camera = CameraFollow::Instance();
    Transform* camTarget = bike->transform().Find(CameraFollow::CAM_TARGET);
    Transform* frame = bike->transform().Find("Frame");
    if (!camera || !camTarget || !frame) return;
    camera->SetTarget(camTarget->sceneObject());
    // Must follow SetTarget, which takes the body from the camera target itself; this call puts
    // the frame's body in its place for the look-ahead.
    camera->ChangeTarget(camTarget->sceneObject(), frame->sceneObject().GetComponent<Rigidbody>());
    camera->CamReset();
}

void BikeShowcase::FixedUpdate() {
    if (ride != Ride::BackFlip || !bike) return;
    Transform* front = bike->transform().Find("WheelFront");
    Transform* rear = bike->transform().Find("WheelBackPhysical");
    Transform* frame = bike->transform().Find("Frame");
    if (!front || !rear || !frame) return;
    const bool inAir = !front->sceneObject().GetComponent<Wheel>()->onTheGround &&
                       !rear->sceneObject().GetComponent<Wheel>()->onTheGround;
    const Vec3 forward = frame->forward();
    const float pitch = std::atan2(forward.y, forward.z) * RAD_TO_DEG;
    // The flag latches, so a landing does not bring the throttle back. DeltaAngle is needed
    // because atan2 jumps from 180 to -180 upside down: going from 179 to -179 adds 2 degrees, not
    // -358.
    if (!airborne_ && inAir && frame->position().z > kickerLipZ) airborne_ = true;
    else if (airborne_) turned_ += DeltaAngle(lastPitch_, pitch);
    lastPitch_ = pitch;
    // Throttle up the kicker, then the rider's weight back until most of the turn is done; the
    // air damping and the landing take the rest.
    session_.AccelValue = airborne_ ? 0 : 1;
    // At 289 degrees the rider still leans back, at 290 no longer; touching the ground with either
    // wheel ends the lean as well.
    session_.LeanBackValue = airborne_ && inAir && turned_ < FLIP_RELEASE_DEGREES ? 1 : 0;
}

}  // namespace Vantoro::Gameplay::Bike
