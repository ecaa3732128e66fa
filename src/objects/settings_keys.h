#pragma once
// The keys a settings class stores in its level record's `data` table, declared once per key:
// that one declaration writes the key (Parse), reads it back (SetData), lists the inspector row
// (GetFields), takes an edit from the inspector (SetField) and names the template's defaults. Keys
// are kept in declaration order, which is the order they are written in.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "level/my_vector.h"
#include "level/settings_table.h"
#include "objects/inspected_field.h"

namespace Vantoro::Objects {

class SettingsKeys {
public:
    enum class Row { Hidden, Shown };
    enum class Kind { Bool, Float, Vector, IntList };

    struct Key {
        std::string name;
        Kind kind = Kind::Float;
        Row row = Row::Hidden;
        // Inspector value = stored value × rowScale (a saw stores radians and shows degrees).
        float rowScale = 1.0f;
        bool* boolField = nullptr;
        float* floatField = nullptr;
        std::optional<std::vector<std::int32_t>>* intListField = nullptr;
        // Vectors live in the scene (a handle's position), so they are read and written through these;
        // a getter that has nothing to give writes no key.
        std::function<std::optional<Level::MyVector>()> getVector;
        std::function<void(const Level::MyVector&)> setVector;
    };

    void Bool(std::string name, bool& field, Row row = Row::Shown);
    void Float(std::string name, float& field, Row row = Row::Shown, float rowScale = 1.0f);
    void Vector(std::string name, std::function<std::optional<Level::MyVector>()> get,
                std::function<void(const Level::MyVector&)> set);
    void IntList(std::string name, std::optional<std::vector<std::int32_t>>& field);

    const std::vector<Key>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    // Appends every key with a value to `table` (an absent list writes nothing).
    void Write(Level::SettingsTable& table) const;
    // Overwrites the field of every key present in `table`. A value of another type, or a float or
    // vector that is not finite, keeps the current value and logs one line naming `objectName`
    // and the key; the other keys are still read.
    void Read(const Level::SettingsTable& table, const std::string& objectName) const;

    std::vector<InspectedField> Rows() const;
    // False when `name` is not a row or the value has the other type.
    bool SetRow(const std::string& name, std::variant<float, bool> value) const;

private:
    std::vector<Key> keys_;
};

}  // namespace Vantoro::Objects
