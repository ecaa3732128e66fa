/*
 * Applies a JSON object to a C++ object through declared fields, calling itself for nested groups.
 * Begin hooks run first, then the fields are read in declaration order. Unknown keys are reported
 * after that, and the end hooks run last, even when values were reported.
 */
#include "engine/assets/component_fields.h"

namespace Vantoro::Engine {

const FieldDecl* FieldSet::Find(std::string_view name) const {
    for (const auto& field : fields_)
        if (field.name == name) return &field;
    return nullptr;
}

void FieldSet::AppendFrom(const FieldSet& other) {
    fields_.insert(fields_.end(), other.fields_.begin(), other.fields_.end());
    begin_.insert(begin_.end(), other.begin_.begin(), other.begin_.end());
    end_.insert(end_.end(), other.end_.begin(), other.end_.end());
}

void FieldSet::Read(void* owner, const nlohmann::json& values, const FieldReadContext& context,
                    const std::string& prefix) const {
    for (const auto& hook : begin_) hook(owner);
    for (const auto& field : fields_) {
        const auto value = values.find(field.name);
        if (value == values.end()) continue;
        const std::string key = prefix + field.name;
        if (field.type != FieldType::Group) {
            if (std::string problem = field.read(owner, *value, context); !problem.empty()) context.Report(key, problem);
        } else if (!value->is_object()) {
            context.Report(key, FieldParse::WrongType("an object", *value));
        } else {
            // The prefix grows with each level, so stiffness inside spring is reported as
            // "spring.stiffness". The group's own hooks run only when its key is present with an
            // object.
            field.members->Read(field.group(owner), *value, context, key + ".");
        }
    }
    for (const auto& [key, value] : values.items())
        if (!Find(key)) context.Report(prefix + key, "unknown field");
    for (const auto& hook : end_) hook(owner);
}

}  // namespace Vantoro::Engine
