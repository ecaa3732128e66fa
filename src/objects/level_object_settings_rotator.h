#pragma once
// Settings of a rotator that swings to an end angle; its handle is kept relative to itself.
#include "objects/inspectable_settings.h"

namespace Vantoro::Objects {

class LevelObjectSettingsRotator : public InspectableSettings {
public:
    LevelObjectSettingsRotator();
    std::string_view TypeName() const override { return "LevelObjectSettingsRotator"; }
    static void DeclareFields(Engine::FieldList<LevelObjectSettingsRotator>& f);
    bool autoStart = true;
    float time = 0.0f;
    float speed = 1.0f;
    bool autoStop = false;

protected:
    void DescribeKeys(SettingsKeys& keys) override;
};

}  // namespace Vantoro::Objects
