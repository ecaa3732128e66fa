#pragma once
// Settings of a rotator that turns round and round.
#include "objects/inspectable_settings.h"

namespace Vantoro::Objects {

class LevelObjectSettingsRotatorFull : public InspectableSettings {
public:
    std::string_view TypeName() const override { return "LevelObjectSettingsRotatorFull"; }
    static void DeclareFields(Engine::FieldList<LevelObjectSettingsRotatorFull>& f);
    bool autoStart = true;
    float time = 0.0f;
    float speed = 1.0f;

protected:
    void DescribeKeys(SettingsKeys& keys) override;
};

}  // namespace Vantoro::Objects
