/*
 * Reads an object's layer number as a bit of the mask: layer 9 matches 0x200.
 */
#include "objects/breakables/layer_masks.h"

#include "engine/scene/scene_object.h"

namespace Vantoro::Objects {

bool InLayerMask(Engine::LayerMask mask, const Engine::SceneObject& object) {
    const int layer = object.layer();
    // The range test runs first, since shifting by a negative count or by 32 is undefined.
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

}  // namespace Vantoro::Objects
