/*
 * Holds the crate's two flags, both off by default, and its force; the class itself only carries
 * these values and declares them as stored keys.
 */
#pragma once
// Settings of an explosive crate.
#include "objects/inspectable_settings.h"

namespace Vantoro::Objects {

class LevelObjectSettingsTnt : public InspectableSettings {
public:
    std::string_view TypeName() const override { return "LevelObjectSettingsTnt"; }
    static void DeclareFields(Engine::FieldList<LevelObjectSettingsTnt>& f);
    bool collideBike = false;
    bool isLethal = false;
    float force = 1000.0f;

protected:
    void DescribeKeys(SettingsKeys& keys) override;
};

}  // namespace Vantoro::Objects
