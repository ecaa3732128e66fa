#pragma once
// The template fields of a settings class: the base's flags, then the class's own level keys as
// DescribeKeys declares them, so a template can set a key's default without the key being listed
// a second time. Bool and float keys are plain members, found by their place in the object.
#include <cstddef>
#include <string>

#include "engine/assets/component_fields.h"
#include "objects/level_object_settings.h"

namespace Vantoro::Objects {

template <class T>
void DeclareSettingsFields(Engine::FieldList<T>& f) {
    f.Include(&LevelObjectSettings::DeclareFields);
    T probe;
    const auto* base = reinterpret_cast<const char*>(&probe);
    for (const SettingsKeys::Key& key : probe.DeclaredKeys().keys()) {
        const std::string help = "Default of the level key \"" + key.name + "\"";
        if (key.kind == SettingsKeys::Kind::Bool) {
            const std::ptrdiff_t at = reinterpret_cast<const char*>(key.boolField) - base;
            f.template Field<bool>(
                key.name, [at](const T& o) { return *reinterpret_cast<const bool*>(reinterpret_cast<const char*>(&o) + at); },
                [at](T& o, bool v) { *reinterpret_cast<bool*>(reinterpret_cast<char*>(&o) + at) = v; }, help);
        } else if (key.kind == SettingsKeys::Kind::Float) {
            const std::ptrdiff_t at = reinterpret_cast<const char*>(key.floatField) - base;
            f.template Field<float>(
                key.name, [at](const T& o) { return *reinterpret_cast<const float*>(reinterpret_cast<const char*>(&o) + at); },
                [at](T& o, float v) { *reinterpret_cast<float*>(reinterpret_cast<char*>(&o) + at) = v; }, help);
        }
    }
}

}  // namespace Vantoro::Objects
