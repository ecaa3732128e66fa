#pragma once
// Settings of a joint whose visual can be switched off during play.
#include "objects/inspectable_settings.h"

namespace Vantoro::Objects {

class LevelObjectSettingsHideable : public InspectableSettings {
public:
    std::string_view TypeName() const override { return "LevelObjectSettingsHideable"; }
    static void DeclareFields(Engine::FieldList<LevelObjectSettingsHideable>& f);
    bool hidden = false;

protected:
    void DescribeKeys(SettingsKeys& keys) override;
};

}  // namespace Vantoro::Objects
