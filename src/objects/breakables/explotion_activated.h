#pragma once
// Lets a toggle set off the charge on the same object: the toggle finds it by its object's uid.
#include <cstdint>

#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"

namespace Vantoro::Objects {

class ExplotionActivated : public Engine::Component {
public:
    std::string_view TypeName() const override { return "ExplotionActivated"; }
    static void DeclareFields(Engine::FieldList<ExplotionActivated>& f);

    // The uid of the object's settings; -1 without settings.
    std::int32_t GetUid() const;
    void ToggleActivate();
};

}  // namespace Vantoro::Objects
