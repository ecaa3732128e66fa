#pragma once
// The rider's outfit meshes from data: every helmet, jersey and pair of trousers of the shop is a
// list of primitive parts ("Box", "Sphere", "Capsule", "Cylinder" with a size, a pose and a
// colour). Helmet parts are placed in the helmet's own space; jersey and trousers parts on a bone
// of the rider (by index into `bones`, paths below the rider's root) and skinned to it.
//
// Asset form: { "bones": [path, ...],
//   "helmets": [ {"name": text, "parts": [part, ...]} ], "bodies": [...], "pants": [...] }
// part: {"shape", "size": [x, y, z], "position": [x, y, z], "rotation": [x, y, z] (Euler degrees),
//        "color": [r, g, b], "bone": index (jerseys and trousers)}
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math_types.h"
#include "engine/render/mesh.h"

namespace Vantoro::Gameplay::Rider {

class RiderOutfits {
public:
    struct Part {
        std::string shape;
        Engine::Vec3 size{1.0f};
        Engine::Vec3 position{0.0f};
        Engine::Vec3 rotation{0.0f};
        Engine::Vec4 color{1.0f};
        int bone = -1;
    };
    struct Item {
        std::string name;
        std::vector<Part> parts;
    };

    std::vector<std::string> bones;
    std::vector<Item> helmets, bodies, pants;

    // Nothing, with a logged error, when the document is malformed (an unknown shape, a bone index
    // outside `bones`).
    static std::optional<RiderOutfits> FromJson(const nlohmann::json& json);

    // An unskinned mesh in the item's own space.
    static std::shared_ptr<Engine::Mesh> BuildRigid(const Item& item);
    // A mesh in the renderer's space whose vertices follow their part's bone; `boneRest` holds each
    // bone's rest pose in the renderer's space, by index into `bones`.
    static std::shared_ptr<Engine::Mesh> BuildSkinned(const Item& item, const std::vector<Engine::Mat4>& boneRest);
};

}  // namespace Vantoro::Gameplay::Rider
