#include "objects/breakable.h"

#include "engine/assets/template_fields.h"

namespace Vantoro::Objects {

void Breakable::ApplyFields(const Engine::TemplateFields& fields) {
    breakableMaterial_->SetColor(fields.Color("breakableColor", breakableMaterial_->color()));
    timeBreakableMaterial_->SetColor(fields.Color("timeBreakableColor", timeBreakableMaterial_->color()));
}

std::shared_ptr<Engine::Material> Breakable::SetBreakableType(bool timeBreakable) {
    timeBreakable_ = timeBreakable;
    return timeBreakable_ ? timeBreakableMaterial_ : breakableMaterial_;
}

std::shared_ptr<Engine::Material> Breakable::SwitchBreakableType() { return SetBreakableType(!timeBreakable_); }

}  // namespace Vantoro::Objects
