#pragma once
// Settings of a saw: spin speed and whether it collides with everything or the player only.
#include <numbers>

#include "objects/inspectable_settings.h"

namespace Vantoro::Objects {

class LevelObjectSettingsSaw : public InspectableSettings {
public:
    std::string_view TypeName() const override { return "LevelObjectSettingsSaw"; }
    static void DeclareFields(Engine::FieldList<LevelObjectSettingsSaw>& f);
    static constexpr float RADIANS_TO_DEGREES = 180.0f / std::numbers::pi_v<float>;
    // Radians per second about the object's x axis; the inspector shows degrees per second.
    float speed = 3.0f;
    bool collide = true;

protected:
    void DescribeKeys(SettingsKeys& keys) override;
    // A saw spins in the editor as in play, so it hears both events whatever its flags.
    bool ListensUnconditionally() const override { return true; }
};

}  // namespace Vantoro::Objects
