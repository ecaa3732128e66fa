#pragma once
// Settings of a boost pad: how long and how hard it pushes the bike.
#include "objects/inspectable_settings.h"

namespace Vantoro::Objects {

class LevelObjectSettingsBoost : public InspectableSettings {
public:
    std::string_view TypeName() const override { return "LevelObjectSettingsBoost"; }
    static void DeclareFields(Engine::FieldList<LevelObjectSettingsBoost>& f);
    float timeKoef = 1.0f;
    float forceKoef = 1.0f;

protected:
    void DescribeKeys(SettingsKeys& keys) override;
};

}  // namespace Vantoro::Objects
