/*
 * Place moves the source into the listener's frame, takes distance and direction from that one
 * vector, and fades both by the same blend.
 */
#include "engine/audio/audio_spatializer.h"

#include <algorithm>

namespace Vantoro::Engine {

namespace {
constexpr float MIN_DIRECTION_LENGTH = 1e-4f;
}

float AudioSpatializer::DistanceGain(float distance, float minDistance, float maxDistance) {
    const float nearLimit = std::max(minDistance, MIN_DIRECTION_LENGTH);
    // The upper bound is raised to nearLimit because std::clamp needs ordered bounds. With a range
    // of 1 to 500, distance 4 gives 0.25 and 1000 gives 0.002.
    const float clamped = std::clamp(distance, nearLimit, std::max(maxDistance, nearLimit));
    return nearLimit / clamped;
}

AudioSpatializer::Placement AudioSpatializer::Place(Vec3 sourcePosition, const Listener& listener, float spatialBlend,
                                                    float minDistance, float maxDistance) {
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    const Vec3 local = glm::inverse(listener.rotation) * (sourcePosition - listener.position);
    const float distance = glm::length(local);
    const Vec3 placed = distance > MIN_DIRECTION_LENGTH ? local / distance : VEC3_FORWARD;
    const Vec3 mixed = VEC3_FORWARD + (placed - VEC3_FORWARD) * blend;
    const float mixedLength = glm::length(mixed);

    Placement placement;
    // A source straight behind at blend 0.5 cancels out to a zero vector, which cannot be
    // normalized.
    placement.direction = mixedLength > MIN_DIRECTION_LENGTH ? mixed / mixedLength : VEC3_FORWARD;
    placement.gain = 1.0f + (DistanceGain(distance, minDistance, maxDistance) - 1.0f) * blend;
    return placement;
}

}  // namespace Vantoro::Engine
