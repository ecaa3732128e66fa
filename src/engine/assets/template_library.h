#pragma once
// Templates: JSON object trees with components and their field values, loaded by asset path and
// cached. An object node:
//   { "name": "Wheel", "active": true, "layer": 8, "tag": "",
//     "position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z],
//     "components": [ { "type": "Rigidbody", "enabled": true, "fields": { "mass": 2 } } ],
//     "children": [ ...nodes... ],
//     "template": "Bikes/Parts/Wheel" }   <- instead of a body: instantiate that template here,
//                                            with this node's name and pose overriding its root's
// Fields are applied to every component of the tree before any of them Awakes, so a reference to
// a sibling or child component is always resolvable. Malformed parts are logged and skipped: a
// template that includes itself, nesting past 16 templates or 256 object levels is cut off.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/math_types.h"

namespace Vantoro::Engine {

class Engine;
class Scene;
class SceneObject;
class Transform;

class TemplateLibrary {
public:
    static TemplateLibrary& Global();

    // The template's JSON, from the cache or the asset store; null when missing or malformed.
    const nlohmann::json* Find(const std::string& path);
    // Registers a template from memory (tests, generated content).
    void Add(const std::string& path, nlohmann::json document);
    void Clear() { cache_.clear(); }

    // New tree under `parent` (or a root of `scene`, default the scene being loaded or active one).
    // Null, with a logged error, when the template is missing or malformed.
    SceneObject* Instantiate(Engine& engine, const std::string& path, Transform* parent = nullptr,
                             Scene* scene = nullptr);
    SceneObject* Instantiate(Engine& engine, const std::string& path, Vec3 position, Quat rotation,
                             Transform* parent = nullptr);
    // Builds a tree from a node that is not in the library (scene assets are lists of these).
    SceneObject* InstantiateNode(Engine& engine, const nlohmann::json& node, const std::string& sourcePath,
                                 Transform* parent, Scene* scene);

private:
    struct Placement {
        Vec3 position;
        Quat rotation;
    };
    SceneObject* Build(Engine& engine, const nlohmann::json& node, const std::string& sourcePath, Transform* parent,
                       Scene* scene, const std::optional<Placement>& placement);

    // Shared so a document stays put while nested templates grow the cache during a build.
    std::map<std::string, std::shared_ptr<nlohmann::json>> cache_;
};

}  // namespace Vantoro::Engine
