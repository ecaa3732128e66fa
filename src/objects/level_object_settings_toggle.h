#pragma once
// Settings of a toggle: the uids of the objects it starts, and the editor's linking: the toggle's
// handle is dragged onto a target and released, and the target then belongs to this toggle. Not
// shown in the inspector.
#include <cstdint>
#include <optional>
#include <vector>

#include "objects/level_object_settings.h"

namespace Vantoro::Objects {

class LevelObjectSettingsToggle : public LevelObjectSettings {
public:
    static constexpr const char* HANDLE_NAME = "ToggleHandle";

    LevelObjectSettingsToggle();
    std::string_view TypeName() const override { return "LevelObjectSettingsToggle"; }
    static void DeclareFields(Engine::FieldList<LevelObjectSettingsToggle>& f);

    void SetData(const std::optional<Level::SettingsTable>& data) override;
    // The linkable object under the ray, so the editor can mark it while the handle is dragged.
    LevelObjectSettings* ProcessDragerPos(const Engine::Ray& ray) override;
    // Links the object under the ray, puts the handle back and redraws the links.
    void ProcessDragerUp(const Engine::Ray& ray) override;
    // Adds the target's uid to the list (once) and makes this toggle the one the target answers to.
    void Link(LevelObjectSettings& target);

    // Linked targets' uids in linking order; absent until the first link.
    std::optional<std::vector<std::int32_t>> uidsList;

protected:
    void Awake() override;
    void DescribeKeys(SettingsKeys& keys) override;

private:
    Engine::Vec3 handleRestPosition_{0.0f};
};

}  // namespace Vantoro::Objects
