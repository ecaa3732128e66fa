#pragma once
// What a template may set on a component, declared once per field: its name, its kind (from the
// member's C++ type), an optional range, a short help text for the editor's inspector, and how it
// is read and written. The default is what a freshly made component holds (`get` on a new one).
// Template loading reads only declared keys and reports unknown keys, wrong kinds, non-finite
// numbers and values out of range, naming the file, the component and the key; a value it
// reports is not used, so the field keeps what it had.
//
//   // in the header, public:   static void DeclareFields(FieldList<Crate>& f);
//   void Crate::DeclareFields(FieldList<Crate>& f) {
//       f.Include(&Breakable::DeclareFields);                      // a base class's fields first
//       f.Field("health", &Crate::health_, "Hits it takes", FieldRange{0.0f, 1000.0f});
//       f.Field<float>("mass", &Crate::mass, &Crate::SetMass, "Mass in kg", FieldRange{0.01f, FIELD_MAX});
//       f.Choice("kind", &Crate::kind_, {{"Wood", CrateKind::Wood}, {"Steel", CrateKind::Steel}}, "Material");
//       f.Field("lid", &Crate::lid_, "The lid's hinge");           // Ref<HingeJoint>: {"ref": "Lid", "component": "HingeJoint"}
//       f.Group("spring", &Crate::spring_, "Lid spring", [](FieldList<SpringSettings>& g) {
//           g.Field("stiffness", &SpringSettings::stiffness, "N/m");
//       });
//       f.OnEnd([](Crate& c) { c.RebuildShape(); });               // after every field was read
//   }
//
// Registering the type (`registry.Register<Crate>("Crate")`) picks DeclareFields up.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/field_read_context.h"
#include "engine/assets/field_value_parse.h"
#include "engine/scene/component.h"

namespace Vantoro::Engine {

class FieldSet;

struct FieldDecl {
    using Reader = std::function<std::string(void* owner, const nlohmann::json& value, const FieldReadContext&)>;
    using Getter = std::function<FieldValue(const void* owner)>;

    std::string name;
    FieldType type = FieldType::Json;
    std::string help;
    std::optional<FieldRange> range;
    std::vector<std::string> choices;  // a choice's names, in order
    std::string expected;              // a custom field's accepted form, for the inspector
    Reader read;                       // returns what was wrong with the value; empty when fine
    Getter get;                        // the current value (empty for write-only fields)
    std::shared_ptr<const FieldSet> members;  // a group's own fields
    std::function<void*(void* owner)> group;  // a group: the nested struct inside the owner
};

class FieldSet {
public:
    virtual ~FieldSet() = default;

    const std::vector<FieldDecl>& fields() const { return fields_; }
    const FieldDecl* Find(std::string_view name) const;

    // Reads a template's "fields" object into the component: declared fields in declaration
    // order, then one report for each key nothing declared.
    void ReadComponent(Component& component, const nlohmann::json& values, const FieldReadContext& context) const {
        Read(static_cast<void*>(&component), values, context, {});
    }
    void Read(void* owner, const nlohmann::json& values, const FieldReadContext& context,
              const std::string& prefix) const;

protected:
    void AppendFrom(const FieldSet& other);

    std::vector<FieldDecl> fields_;
    std::vector<std::function<void(void*)>> begin_;
    std::vector<std::function<void(void*)>> end_;
};

template <class Owner>
class FieldList : public FieldSet {
public:
    // A member read and written as it is.
    template <class C, class V>
    FieldList& Field(std::string name, V C::*member, std::string help, std::optional<FieldRange> range = {}) {
        static_assert(std::is_base_of_v<C, Owner>);
        return Add<V>(std::move(name), std::move(help), range, [member](const Owner& o) -> V { return o.*member; },
                      [member](Owner& o, V v) { o.*member = std::move(v); });
    }
    // A value written through the owner's setter (which may clamp or rebuild) and read through
    // its getter; either may be a member function or a callable.
    template <class V, class Get, class Set>
    FieldList& Field(std::string name, Get get, Set set, std::string help, std::optional<FieldRange> range = {}) {
        return Add<V>(std::move(name), std::move(help), range,
                      [get](const Owner& o) -> V { return std::invoke(get, o); },
                      [set](Owner& o, V v) { std::invoke(set, o, std::move(v)); });
    }
    // A value with no getter worth showing (a texture loaded by name, a rebuilt mesh).
    template <class V, class Set>
    FieldList& WriteOnly(std::string name, Set set, std::string help, std::optional<FieldRange> range = {}) {
        return Add<V>(std::move(name), std::move(help), range, nullptr,
                      [set](Owner& o, V v) { std::invoke(set, o, std::move(v)); });
    }

    // One of a fixed list of names, stored as the matching enum value.
    template <class C, class E>
    FieldList& Choice(std::string name, E C::*member, std::vector<std::pair<std::string, E>> options, std::string help) {
        return Choice<E>(
            std::move(name), [member](const Owner& o) { return o.*member; }, [member](Owner& o, E e) { o.*member = e; },
            std::move(options), std::move(help));
    }
    template <class E, class Get, class Set>
    FieldList& Choice(std::string name, Get get, Set set, std::vector<std::pair<std::string, E>> options,
                      std::string help) {
        FieldDecl d = Decl(std::move(name), FieldType::Choice, std::move(help));
        for (const auto& option : options) d.choices.push_back(option.first);
        d.read = [set, options, names = d.choices](void* p, const nlohmann::json& value, const FieldReadContext&) {
            std::string text;
            if (std::string problem = FieldParse::Read(value, text); !problem.empty()) return problem;
            for (const auto& option : options)
                if (option.first == text) return std::invoke(set, Cast(p), option.second), std::string{};
            return FieldParse::ChoiceProblem(text, names);
        };
        d.get = [get, options](const void* p) -> FieldValue {
            const E current = std::invoke(get, Cast(const_cast<void*>(p)));
            for (const auto& option : options)
                if (option.second == current) return option.first;
            return {};
        };
        fields_.push_back(std::move(d));
        return *this;
    }

    // A nested JSON object whose keys are the fields of a member struct.
    template <class C, class S, class Declare>
    FieldList& Group(std::string name, S C::*member, std::string help, Declare declare) {
        return GroupAt<S>(
            std::move(name), [member](Owner& o) -> S& { return o.*member; }, std::move(help), declare);
    }
    // The same for a struct the owner reaches otherwise (an element of an array member).
    template <class S, class Access, class Declare>
    FieldList& GroupAt(std::string name, Access access, std::string help, Declare declare) {
        auto members = std::make_shared<FieldList<S>>();
        declare(*members);
        FieldDecl d = Decl(std::move(name), FieldType::Group, std::move(help));
        d.members = std::move(members);
        d.group = [access](void* p) -> void* { return &access(Cast(p)); };
        fields_.push_back(std::move(d));
        return *this;
    }

    // A value no kind above describes; `read` returns what was wrong with it, empty when fine.
    FieldList& Custom(std::string name, std::string expected, std::string help,
                      std::function<std::string(Owner&, const nlohmann::json&)> read) {
        FieldDecl d = Decl(std::move(name), FieldType::Json, std::move(help));
        d.expected = std::move(expected);
        d.read = [read = std::move(read)](void* p, const nlohmann::json& value, const FieldReadContext&) {
            return read(Cast(p), value);
        };
        fields_.push_back(std::move(d));
        return *this;
    }

    // A base class's fields and hooks, read before the ones declared after this call.
    template <class Base>
    FieldList& Include(void (*declare)(FieldList<Base>&)) {
        static_assert(std::is_base_of_v<Component, Base> && std::is_base_of_v<Base, Owner>);
        FieldList<Base> base;
        declare(base);
        AppendFrom(base);
        return *this;
    }

    // Run before any field is read, and after all of them, whether or not the template set any.
    FieldList& OnBegin(std::function<void(Owner&)> hook) {
        begin_.push_back([hook = std::move(hook)](void* p) { hook(Cast(p)); });
        return *this;
    }
    FieldList& OnEnd(std::function<void(Owner&)> hook) {
        end_.push_back([hook = std::move(hook)](void* p) { hook(Cast(p)); });
        return *this;
    }

    // Component-level owners arrive as a Component*, groups as a pointer to the struct itself.
    static Owner& Cast(void* p) {
        if constexpr (std::is_base_of_v<Component, Owner>)
            return static_cast<Owner&>(*static_cast<Component*>(p));
        else
            return *static_cast<Owner*>(p);
    }

private:
    static FieldDecl Decl(std::string name, FieldType type, std::string help) {
        FieldDecl d;
        d.name = std::move(name);
        d.type = type;
        d.help = std::move(help);
        return d;
    }

    template <class V, class Get, class Set>
    FieldList& Add(std::string name, std::string help, std::optional<FieldRange> range, Get get, Set set) {
        using Parse = FieldParse::Traits<V>;
        FieldDecl d = Decl(std::move(name), Parse::TYPE, std::move(help));
        d.range = range;
        d.read = [set, range](void* p, const nlohmann::json& value, const FieldReadContext& context) {
            V v{};
            if (std::string problem = Parse::Read(value, v, context); !problem.empty()) return problem;
            if constexpr (std::is_same_v<V, float> || std::is_same_v<V, int>)
                if (range)
                    if (std::string problem = FieldParse::OutOfRange(static_cast<float>(v), *range); !problem.empty())
                        return problem;
            set(Cast(p), std::move(v));
            return std::string{};
        };
        if constexpr (!std::is_same_v<Get, std::nullptr_t>)
            d.get = [get](const void* p) { return Parse::ToValue(get(Cast(const_cast<void*>(p)))); };
        fields_.push_back(std::move(d));
        return *this;
    }
};

}  // namespace Vantoro::Engine
