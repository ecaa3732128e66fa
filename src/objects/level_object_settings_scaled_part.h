#pragma once
// Settings of a part the author drags into shape (platforms, falsework): the size handle "Top"
// stored in world space, the handle's constraints (locks per axis, a shortest distance), and,
// where the template allows, the depth layer the part is built in. The handle drives the part's
// edit script, or, for a plain stretched part, scales and turns its renderer directly.
#include "objects/inspectable_settings.h"
#include "objects/scaled_part_edit_script.h"

namespace Vantoro::Objects {

class LevelObjectSettingsScaledPart : public InspectableSettings {
public:
    enum class LockType { None = 0, Both = 1, Positive = 2, Negative = 3 };

    LevelObjectSettingsScaledPart();
    std::string_view TypeName() const override { return "LevelObjectSettingsScaledPart"; }
    static void DeclareFields(Engine::FieldList<LevelObjectSettingsScaledPart>& f);

    Level::LevelObject Parse() override;
    void SetData(const std::optional<Level::SettingsTable>& data) override;
    LevelObjectSettings* ProcessDragerPos(const Engine::Ray& ray) override;
    Level::LevelObjectLayer GetLayer() override;
    Level::LevelObjectLayer NextLayer(Level::LevelObjectLayer current) override;
    void SetLayer(Level::LevelObjectLayer layer) override;

    // Puts the handle at `topPos` (world), constrains it and rebuilds the part from it.
    void Rebuild(Engine::Vec3 topPos);
    // A value after a lock: None keeps it, Both gives 0, Positive at least 0.01, Negative at most -0.01.
    static float Lock(float value, LockType lock);

    bool autoScale = true;
    bool autoRotate = true;
    float baseDist = 0.18f;
    LockType lockZ = LockType::None;
    LockType lockY = LockType::None;
    float minDist = 0.18f;
    Level::LevelObjectLayer objectLayer = Level::LevelObjectLayer::Mid;

    Engine::Transform* top() const { return FindHandle("Top"); }
    ScaledPartEditScript* editScript() const;

protected:
    void DescribeKeys(SettingsKeys& keys) override;

private:
    Engine::Vec3 Constrained(Engine::Vec3 local) const;
    void RebuildPart();

    bool topApplied_ = false;
};

}  // namespace Vantoro::Objects
