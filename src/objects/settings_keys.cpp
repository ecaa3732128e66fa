/*
 * Moves values between a settings object's fields, its stored table and its inspector rows. The
 * declaring methods record a name with a pointer or a pair of functions, and the other methods
 * walk that list and switch on the kind. Keys point straight into the declaring object, so they
 * are valid only while it lives at the same address. That is also why Read and SetRow can be const
 * and still change settings.
 */
#include "objects/settings_keys.h"

#include <cmath>

#include "engine/platform/log.h"

namespace Vantoro::Objects {
using Engine::Log;

namespace {
constexpr const char* READ = "LevelObjectSettings::SetData";

const char* KindName(SettingsKeys::Kind kind) {
    switch (kind) {
        case SettingsKeys::Kind::Bool: return "Boolean";
        case SettingsKeys::Kind::Float: return "Single";
        case SettingsKeys::Kind::Vector: return "MyVector";
        case SettingsKeys::Kind::IntList: return "Int32[]";
    }
    return "?";
}

bool Finite(const Level::MyVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Only logs. The current value survives because Read skips the assignment on this path.
void Rejected(const std::string& objectName, const SettingsKeys::Key& key, std::string_view found) {
    Log::Error(READ, "{}: key \"{}\" holds {}, expected {}; the current value is kept", objectName, key.name, found,
               KindName(key.kind));
}
}  // namespace

void SettingsKeys::Bool(std::string name, bool& field, Row row) {
    Key key;
    key.name = std::move(name);
    key.kind = Kind::Bool;
    key.row = row;
    key.boolField = &field;
    keys_.push_back(std::move(key));
}

// SetRow divides by rowScale, so it must not be zero.
void SettingsKeys::Float(std::string name, float& field, Row row, float rowScale) {
    Key key;
    key.name = std::move(name);
    key.kind = Kind::Float;
    key.row = row;
    key.rowScale = rowScale;
    key.floatField = &field;
    keys_.push_back(std::move(key));
}

// Takes no row setting, so the key keeps the default Hidden and never reaches the inspector. The
// same holds for IntList.
void SettingsKeys::Vector(std::string name, std::function<std::optional<Level::MyVector>()> get,
                          std::function<void(const Level::MyVector&)> set) {
    Key key;
    key.name = std::move(name);
    key.kind = Kind::Vector;
    key.getVector = std::move(get);
    key.setVector = std::move(set);
    keys_.push_back(std::move(key));
}

void SettingsKeys::IntList(std::string name, std::optional<std::vector<std::int32_t>>& field) {
    Key key;
    key.name = std::move(name);
    key.kind = Kind::IntList;
    key.intListField = &field;
    keys_.push_back(std::move(key));
}

void SettingsKeys::Write(Level::SettingsTable& table) const {
    for (const Key& key : keys_) {
        switch (key.kind) {
            case Kind::Bool: table.Set(key.name, *key.boolField); break;
            case Kind::Float: table.Set(key.name, *key.floatField); break;
            case Kind::Vector:
                // The getter is called at the time of writing, so the table gets the value current
                // at that moment.
                if (auto v = key.getVector()) table.Set(key.name, *v);
                break;
            case Kind::IntList:
                if (*key.intListField) table.Set(key.name, **key.intListField);
                break;
        }
    }
}

// A key missing from the table leaves its field as it is, so defaults set earlier stay in force.
void SettingsKeys::Read(const Level::SettingsTable& table, const std::string& objectName) const {
    for (const Key& key : keys_) {
        const Level::SettingsValue* value = table.Find(key.name);
        if (!value) continue;
        switch (key.kind) {
            case Kind::Bool:
                // The stored type must match exactly; nothing is converted between kinds.
                if (const bool* b = std::get_if<bool>(value)) *key.boolField = *b;
                else Rejected(objectName, key, Level::SettingsTable::KindName(*value));
                break;
            case Kind::Float:
                // The pointer is tested before the finite check, and again below to tell a wrong
                // type from a NaN or infinity.
                if (const float* f = std::get_if<float>(value); f && std::isfinite(*f)) *key.floatField = *f;
                else Rejected(objectName, key, f ? "a value that is not finite" : Level::SettingsTable::KindName(*value));
                break;
            case Kind::Vector:
                // The setter runs only for a finite vector, so a bad one never reaches the scene.
                if (const auto* v = std::get_if<Level::MyVector>(value); v && Finite(*v)) key.setVector(*v);
                else Rejected(objectName, key, v ? "a value that is not finite" : Level::SettingsTable::KindName(*value));
                break;
            case Kind::IntList:
                if (const auto* list = std::get_if<std::vector<std::int32_t>>(value)) *key.intListField = *list;
                else Rejected(objectName, key, Level::SettingsTable::KindName(*value));
                break;
        }
    }
}

std::vector<InspectedField> SettingsKeys::Rows() const {
    std::vector<InspectedField> rows;
    for (const Key& key : keys_) {
        if (key.row != Row::Shown) continue;
        if (key.kind == Kind::Bool) rows.emplace_back(key.name, FieldType::Bool, *key.boolField);
        // Shown in inspector units: a stored 1.5708 with rowScale 57.2958 appears as about 90.
        // SetRow undoes this by dividing, so the two must stay inverse.
        if (key.kind == Kind::Float) rows.emplace_back(key.name, FieldType::Float, *key.floatField * key.rowScale);
    }
    return rows;
}

// The value is written straight to the field, with no finite check as in Read.
bool SettingsKeys::SetRow(const std::string& name, std::variant<float, bool> value) const {
    for (const Key& key : keys_) {
        // A hidden key is passed over just like a different name, so it cannot be edited from
        // here.
        if (key.row != Row::Shown || key.name != name) continue;
        if (key.kind == Kind::Bool && std::holds_alternative<bool>(value)) {
            *key.boolField = std::get<bool>(value);
            return true;
        }
        if (key.kind == Kind::Float && std::holds_alternative<float>(value)) {
            *key.floatField = std::get<float>(value) / key.rowScale;
            return true;
        }
        // The name matched but the value has the other type; the search ends with the field
        // untouched.
        return false;
    }
    return false;
}

}  // namespace Vantoro::Objects
