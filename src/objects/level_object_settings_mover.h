#pragma once
// Settings of a mover: its end point (world space, so a duplicate shares it) and its run.
#include "objects/inspectable_settings.h"

namespace Vantoro::Objects {

class LevelObjectSettingsMover : public InspectableSettings {
public:
    LevelObjectSettingsMover();
    std::string_view TypeName() const override { return "LevelObjectSettingsMover"; }
    static void DeclareFields(Engine::FieldList<LevelObjectSettingsMover>& f);
    bool autoStart = true;
    float delay = 0.0f;
    float speed = 1.0f;
    float accellTime = 0.25f;
    bool autoStop = false;

protected:
    void DescribeKeys(SettingsKeys& keys) override;
};

}  // namespace Vantoro::Objects
