#pragma once
// Makes components by their registered type name, for templates and scene assets. Libraries
// register their types explicitly at start-up (static registration objects would be dropped by
// the linker from static libraries).
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Vantoro::Engine {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Global();

    template <typename T>
    void Register(const std::string& typeName) {
        Register(typeName, [] { return std::make_unique<T>(); });
    }
    void Register(const std::string& typeName, Factory factory);
    bool Has(const std::string& typeName) const { return factories_.count(typeName) > 0; }
    // Null (and a logged error) for an unknown type.
    std::unique_ptr<Component> Create(const std::string& typeName) const;

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace Vantoro::Engine
