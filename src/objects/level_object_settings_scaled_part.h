#pragma once
// Settings of a part the author drags into shape (platforms, falsework): the size handle in world
// space and, where the template allows, the depth layer the part is built in.
#include "objects/inspectable_settings.h"

namespace Vantoro::Objects {

class LevelObjectSettingsScaledPart : public InspectableSettings {
public:
    LevelObjectSettingsScaledPart();
    std::string_view TypeName() const override { return "LevelObjectSettingsScaledPart"; }
    static void DeclareFields(Engine::FieldList<LevelObjectSettingsScaledPart>& f);

    Level::LevelObjectLayer GetLayer() override;
    Level::LevelObjectLayer NextLayer(Level::LevelObjectLayer current) override;
    void SetLayer(Level::LevelObjectLayer layer) override;

    Level::LevelObjectLayer objectLayer = Level::LevelObjectLayer::Mid;

protected:
    void DescribeKeys(SettingsKeys& keys) override;
};

}  // namespace Vantoro::Objects
