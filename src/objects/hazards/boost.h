#pragma once
// A boost pickup: the first touch by the player hands the bike a boost and takes the pickup away
// until the level is rebuilt. Its time and force factors are the pad's level settings
// (LevelObjectSettingsBoost on the same object), so they are declared and stored in one place.
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"

namespace Vantoro::Engine {
class Collider;
}

namespace Vantoro::Objects {

class Boost : public Engine::Component {
public:
    std::string_view TypeName() const override { return "Boost"; }
    static void DeclareFields(Engine::FieldList<Boost>& f);
    void OnTriggerStay(Engine::Collider& other) override;

    float timeKoef() const;
    float forceKoef() const;

    int layerMask = 0;
};

}  // namespace Vantoro::Objects
