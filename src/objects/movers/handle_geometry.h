#pragma once
// The editor's drawing of a drive unit, turned onto its end handle whenever the handle moves: a
// mover's rail stretches from the unit to the handle; a rotator's arm keeps its length and the
// handle is held at the arm's end. Parts are found by name: "LiftTubeTop" (the handle),
// "LiftTubeBottom", "LiftTube" (rail or arm) and "Lift" (a mover's carriage look).
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "objects/rebuildable.h"

namespace Vantoro::Objects {

class HandleGeometry : public Engine::Component, public IRebuildable {
public:
    enum class Style { Rail, Arm };

    std::string_view TypeName() const override { return "HandleGeometry"; }
    static void DeclareFields(Engine::FieldList<HandleGeometry>& f);

    void Rebuild() override;

    Style style = Style::Rail;
    // The handle's distance from the unit as the template draws it: the rail's unscaled length.
    float baseDist = 1.0f;

protected:
    void Awake() override;

private:
    Engine::Transform* Part(const char* name) const;
};

}  // namespace Vantoro::Objects
