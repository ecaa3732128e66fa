#pragma once
// Settings whose declared keys are also the object inspector's rows.
#include "objects/inspected_field.h"
#include "objects/level_object_settings.h"

namespace Vantoro::Objects {

class InspectableSettings : public LevelObjectSettings, public IInspectable {
public:
    std::vector<InspectedField> GetFields() override { return keys().Rows(); }
    void SetField(const std::string& name, std::variant<float, bool> value) override { keys().SetRow(name, value); }
};

}  // namespace Vantoro::Objects
