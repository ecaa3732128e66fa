#pragma once
// Makes components by their registered type name, for templates and scene assets, and keeps each
// type's field declarations (a static DeclareFields(FieldList<T>&), picked up by Register<T>).
// Libraries register their types explicitly at start-up (static registration objects would be
// dropped by the linker from static libraries).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/component_fields.h"

namespace Vantoro::Engine {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Global();

    template <typename T>
    void Register(const std::string& typeName) {
        auto fields = std::make_shared<FieldList<T>>();
        if constexpr (requires { &T::DeclareFields; }) {
            static_assert(requires(FieldList<T>& f) { T::DeclareFields(f); },
                          "a type whose base declares fields declares its own DeclareFields(FieldList<T>&), "
                          "including the base's with f.Include");
            T::DeclareFields(*fields);
        }
        Register(typeName, [] { return std::make_unique<T>(); }, std::move(fields));
    }
    void Register(const std::string& typeName, Factory factory, std::shared_ptr<const FieldSet> fields);
    bool Has(const std::string& typeName) const { return types_.count(typeName) > 0; }
    // Null (and a logged error) for an unknown type.
    std::unique_ptr<Component> Create(const std::string& typeName) const;
    // What templates may set on the type; null for an unknown type.
    const FieldSet* Fields(const std::string& typeName) const;
    // Every registered type name, in order.
    std::vector<std::string> TypeNames() const;

private:
    struct Entry {
        Factory factory;
        std::shared_ptr<const FieldSet> fields;
    };
    std::map<std::string, Entry> types_;
};

}  // namespace Vantoro::Engine
