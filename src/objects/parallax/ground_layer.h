#pragma once
// One layer of a location's background as the parallax keeps it around the camera: a strip of
// tiles re-laid endlessly along the travel axis (Block), pieces that follow the camera like the
// sky (Static), or pieces that drift on their own and come back in from the other side of the
// view (Animated). Its values are set on the scenery template.
#include <string>
#include <vector>

#include "engine/math/math_types.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Objects {

enum class ParallaxDir { X = 0, Y = 1, Z = 2 };

// Unit vector of an axis; any other value gives zero.
Engine::Vec3 DirVector(ParallaxDir direction);
// The vector's component on an axis; 0 for any other value.
float DirValue(Engine::Vec3 vector, ParallaxDir direction);

struct GroundLayer {
    enum class Type { Block = 0, Static = 1, Animated = 2 };

    std::string name;
    Type type = Type::Block;
    float blockWidth = 0.0f;
    Engine::Vec3 offset{0.0f};
    bool copyPosition = false;
    bool randomOrder = false;
    // The pieces, in order; the template names the object whose children they are.
    std::vector<Engine::Ref<Engine::SceneObject>> groundBlock;
    std::string groundBlockPath;
    float visibleLimit = 20.0f;
    bool randomOffset = false;
    Engine::Vec3 offsetRange{0.0f};
    ParallaxDir animMoveDirection = ParallaxDir::X;
    float moveSpeed = 1.0f;
    int middleBlock = 0;
    Engine::Vec3 moveDir{0.0f};

    // How many times a Block strip whose middle tile sits at `middle` rotates for a camera at
    // `camera` along the travel axis: positive to the left (first tile to the end), negative to
    // the right, 0 while the camera is over the middle tile.
    int BlockRotations(float middle, float camera) const;
    // Where tile `index` of a Block strip lies once re-laid around a camera at `camera`.
    Engine::Vec3 BlockPosition(Engine::Vec3 dir, float camera, int index) const;
};

}  // namespace Vantoro::Objects
