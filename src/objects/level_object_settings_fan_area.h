#pragma once
// Settings of a fan: the height handle of its wind and the push per step.
#include "objects/inspectable_settings.h"

namespace Vantoro::Objects {

class LevelObjectSettingsFanArea : public InspectableSettings {
public:
    LevelObjectSettingsFanArea();
    std::string_view TypeName() const override { return "LevelObjectSettingsFanArea"; }
    static void DeclareFields(Engine::FieldList<LevelObjectSettingsFanArea>& f);
    float force = 0.15f;

protected:
    void DescribeKeys(SettingsKeys& keys) override;
};

}  // namespace Vantoro::Objects
