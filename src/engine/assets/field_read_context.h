#pragma once
// Where one component's template values are read: the file and the component that every report
// names, and the tree that references resolve in ({"ref": "Frame/Wheel"} names an object,
// {"ref": "Frame/Wheel", "component": "Rigidbody"} one of its components; "" is the root, and each
// leading ".." climbs one parent above it: {"ref": "../Seat"} is a sibling of the root where the
// template was placed; standing alone, with nothing above, such a reference is simply empty).
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Vantoro::Engine {

class SceneObject;
class Component;

class FieldReadContext {
public:
    FieldReadContext(SceneObject& root, std::string file, std::string component)
        : root_(root), file_(std::move(file)), component_(std::move(component)) {}

    const std::string& file() const { return file_; }
    const std::string& component() const { return component_; }

    // Null for a JSON null; otherwise null with `problem` set when the reference is malformed or
    // names nothing.
    SceneObject* ResolveObject(const nlohmann::json& ref, std::string& problem) const;
    Component* ResolveComponent(const nlohmann::json& ref, std::string& problem) const;

    // One line per problem, "file: Component.key: problem", logged and kept by any capture.
    void Report(std::string_view key, std::string_view problem) const;

private:
    SceneObject& root_;
    std::string file_;
    std::string component_;
};

}  // namespace Vantoro::Engine
