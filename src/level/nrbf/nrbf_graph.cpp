/*
 * Looks objects up by id and follows a value to the object it refers to, one step at a time. A
 * failed lookup, a value of another kind and an object of another type all come back as null, so
 * callers test one result.
 */
#include "level/nrbf/nrbf_graph.h"

namespace Vantoro::Level::Nrbf {

// The first match wins, and the double bound copes with lists of unequal length.
const Value* ClassObject::Member(std::string_view name) const {
    for (std::size_t i = 0; i < layout->memberNames.size() && i < values.size(); ++i) {
        if (layout->memberNames[i] == name) return &values[i];
    }
    return nullptr;
}

const Object* Graph::Find(std::int32_t id) const {
    return objects.Find(id);
}

const ClassObject* Graph::ClassAt(const Value& value) const {
    const auto* reference = std::get_if<Reference>(&value);
    const Object* object = reference ? Find(reference->id) : nullptr;
    return object ? std::get_if<ClassObject>(object) : nullptr;
}

const ArrayObject* Graph::ArrayAt(const Value& value) const {
    const auto* reference = std::get_if<Reference>(&value);
    const Object* object = reference ? Find(reference->id) : nullptr;
    return object ? std::get_if<ArrayObject>(object) : nullptr;
}

const std::string* Graph::StringAt(const Value& value) const {
    // A text held in place yields a pointer into `value` itself, so it lasts no longer than that
    // value.
    if (const auto* text = std::get_if<std::string>(&value)) return text;
    const auto* reference = std::get_if<Reference>(&value);
    const Object* object = reference ? Find(reference->id) : nullptr;
    return object ? std::get_if<std::string>(object) : nullptr;
}

// Shares its counter with Add: AddLibrary on a new graph returns 1, and an Add after it returns
// Reference{2}.
std::int32_t Graph::AddLibrary(std::string name) {
    const std::int32_t id = nextId_++;
    libraries.emplace(id, std::move(name));
    return id;
}

Value Graph::Add(Object object) {
    const std::int32_t id = nextId_++;
    objects.Insert(id, std::move(object));
    return Reference{id};
}

}  // namespace Vantoro::Level::Nrbf
