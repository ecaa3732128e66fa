#pragma once
// The TNT box: goes off only when its toggle fires. Its blast force, whether it also pushes the
// bike's own bodies, and whether it throws the rider off are level settings, copied from
// LevelObjectSettingsTnt at every set-up.
#include "objects/breakables/explosive_charge.h"
#include "objects/level_object_settings_tnt.h"

namespace Vantoro::Objects {

class TntObject : public ExplosiveCharge {
public:
    std::string_view TypeName() const override { return "TntObject"; }
    static void DeclareFields(Engine::FieldList<TntObject>& f);

    Engine::Ref<LevelObjectSettingsTnt> objectSettings;
    bool collideBike = false;
    bool isLethal = false;
    float force = 1000.0f;

    void Setup();
    void Explosion() override;

protected:
    void Awake() override;
    void ListenToMore(Core::EventSubscriptions& subscriptions) override;
};

}  // namespace Vantoro::Objects
