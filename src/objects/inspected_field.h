#pragma once
// One row of the object inspector and the interface of the settings that have rows.
#include <string>
#include <variant>
#include <vector>

namespace Vantoro::Objects {

enum class FieldType { Float = 0, Bool = 1 };

struct InspectedField {
    std::string name;
    FieldType valueType = FieldType::Float;
    std::variant<float, bool> value = 0.0f;

    InspectedField(std::string name, FieldType valueType, std::variant<float, bool> value)
        : name(std::move(name)), valueType(valueType), value(value) {}
    bool operator==(const InspectedField&) const = default;
};

class IInspectable {
public:
    virtual ~IInspectable() = default;
    virtual std::vector<InspectedField> GetFields() = 0;
    // Names outside GetFields' rows, and values of the other type, are ignored.
    virtual void SetField(const std::string& name, std::variant<float, bool> value) = 0;
};

}  // namespace Vantoro::Objects
