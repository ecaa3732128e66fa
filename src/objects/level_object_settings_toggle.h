#pragma once
// Settings of a toggle: the uids of the objects it starts. Not shown in the inspector.
#include <cstdint>
#include <optional>
#include <vector>

#include "objects/level_object_settings.h"

namespace Vantoro::Objects {

class LevelObjectSettingsToggle : public LevelObjectSettings {
public:
    LevelObjectSettingsToggle();
    std::string_view TypeName() const override { return "LevelObjectSettingsToggle"; }
    static void DeclareFields(Engine::FieldList<LevelObjectSettingsToggle>& f);
    // Linked targets' uids in linking order; absent until the first link.
    std::optional<std::vector<std::int32_t>> uidsList;

protected:
    void DescribeKeys(SettingsKeys& keys) override;
};

}  // namespace Vantoro::Objects
