#pragma once
// Base of every object a toggle can start: it remembers which toggle (by uid) activates it.
// What activation does is each family's own.
#include <cstdint>
#include <string_view>

#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"

namespace Vantoro::Objects {

class Activatable : public Engine::Component {
public:
    std::string_view TypeName() const override { return "Activatable"; }
    static void DeclareFields(Engine::FieldList<Activatable>& f);

    virtual void ActivateByToggle() {}
    std::int32_t GetToggleUid() const { return toggleUid; }
    void SetToggleUid(std::int32_t uid) { toggleUid = uid; }

    // -1: not linked to a toggle.
    std::int32_t toggleUid = -1;
};

}  // namespace Vantoro::Objects
