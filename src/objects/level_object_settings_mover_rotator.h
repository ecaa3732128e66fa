#pragma once
// Settings of a mover that also spins what it carries.
#include "objects/level_object_settings_mover.h"

namespace Vantoro::Objects {

class LevelObjectSettingsMoverRotator : public LevelObjectSettingsMover {
public:
    std::string_view TypeName() const override { return "LevelObjectSettingsMoverRotator"; }
    static void DeclareFields(Engine::FieldList<LevelObjectSettingsMoverRotator>& f);
    float rotateSpeed = -30.0f;
    float rotateTime = 0.0f;
    float rotateDelay = 0.0f;

protected:
    void DescribeKeys(SettingsKeys& keys) override;
};

}  // namespace Vantoro::Objects
