#include "objects/level_object_settings_scaled_part.h"

#include "objects/settings_fields.h"


namespace Vantoro::Objects {

void LevelObjectSettingsScaledPart::DeclareFields(Engine::FieldList<LevelObjectSettingsScaledPart>& f) {
    DeclareSettingsFields(f);
    f.Choice("objectLayer", &LevelObjectSettingsScaledPart::objectLayer,
             {{"Back", Level::LevelObjectLayer::Back}, {"Mid", Level::LevelObjectLayer::Mid},
              {"Front", Level::LevelObjectLayer::Front}},
             "Depth layer the part is built in, when the template allows layers");
}

LevelObjectSettingsScaledPart::LevelObjectSettingsScaledPart() {
    hasDragerObject = true;
    dragerName_ = "Top";
}

void LevelObjectSettingsScaledPart::DescribeKeys(SettingsKeys& keys) {
    DeclareHandleKey(keys, "Top", HandleSpace::World);
}

Level::LevelObjectLayer LevelObjectSettingsScaledPart::GetLayer() {
    return useLayer ? objectLayer : Level::LevelObjectLayer::Mid;
}

Level::LevelObjectLayer LevelObjectSettingsScaledPart::NextLayer(Level::LevelObjectLayer current) {
    if (!useLayer) {
        objectLayer = Level::LevelObjectLayer::Mid;
    } else {
        const auto value = static_cast<std::int32_t>(current);
        // A stored value outside the three layers is kept as it is.
        objectLayer = value < 0 || value > 2 ? current : static_cast<Level::LevelObjectLayer>((value + 1) % 3);
    }
    RebuildGeometry();
    return objectLayer;
}

void LevelObjectSettingsScaledPart::SetLayer(Level::LevelObjectLayer layer) {
    if (!useLayer) return;
    objectLayer = layer;
    RebuildGeometry();
}

}  // namespace Vantoro::Objects
