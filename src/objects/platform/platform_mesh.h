#pragma once
// The platform's drawn surface and its collider triangles: the section swept along the trail,
// rings mitred where the trail bends, each end chamfered by roundR onto the cap rectangle.
#include <vector>

#include "engine/physics/triangle_mesh.h"
#include "engine/render/mesh.h"
#include "objects/platform/platform_palette.h"
#include "objects/platform/platform_section.h"
#include "objects/platform/platform_trail.h"

namespace Vantoro::Objects {

class PlatformMesh {
public:
    // Replaces `mesh`'s geometry. Fewer than two trail points leave it empty. With `skipCaps` the
    // ends stay open, unless the trail closes on itself: then the ring joins up.
    static void Build(const PlatformSection& section, const PlatformTrail& trail, bool skipCaps,
                      const PlatformPalette& palette, Engine::Mesh& mesh);
    // Local positions of the section's top and bottom at trail point i, unmitred:
    // P ± (0, cos rot, sin rot) * halfYSize.
    static Engine::Vec3 TopAt(const PlatformSection& section, const PlatformTrail& trail, std::size_t i);
    static Engine::Vec3 BottomAt(const PlatformSection& section, const PlatformTrail& trail, std::size_t i);
};

}  // namespace Vantoro::Objects
