#pragma once
// Turns a source's world position into what a voice needs: a gain for distance and a direction in
// the listener's frame. The spatial blend fades both between a flat 2D sound (full gain, straight
// ahead) and the fully placed 3D sound.
#include "engine/math/math_types.h"

namespace Vantoro::Engine {

class AudioSpatializer {
public:
    struct Listener {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Placement {
        float gain = 1.0f;
        Vec3 direction{0.0f, 0.0f, 1.0f};
    };

    // Inverse-distance rolloff: full gain up to minDistance, min/d beyond, constant past maxDistance.
    static float DistanceGain(float distance, float minDistance, float maxDistance);
    static Placement Place(Vec3 sourcePosition, const Listener& listener, float spatialBlend, float minDistance,
                           float maxDistance);
};

}  // namespace Vantoro::Engine
