#pragma once
// The lines from a toggle to each object it has been linked to, drawn only while editing. The
// targets are found by uid among the toggle's sibling level objects each time the links change.
#include "core/events/event_subscriptions.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "objects/rebuildable.h"

namespace Vantoro::Engine {
class LineRenderer;
}

namespace Vantoro::Objects {

class ToggleLinkLines : public Engine::Component, public IRebuildable {
public:
    std::string_view TypeName() const override { return "ToggleLinkLines"; }
    static void DeclareFields(Engine::FieldList<ToggleLinkLines>& f);

    void Rebuild() override;

    Engine::Ref<Engine::LineRenderer> lines;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { Rebuild(); }

private:
    Core::EventSubscriptions events_{this};
};

}  // namespace Vantoro::Objects
