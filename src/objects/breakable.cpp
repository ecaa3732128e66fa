/*
 * Keeps the current breakable kind as a flag and hands out the material that belongs to it.
 * Putting that material on a renderer is left to the caller.
 */
#include "objects/breakable.h"


namespace Vantoro::Objects {

void Breakable::DeclareFields(Engine::FieldList<Breakable>& f) {
    f.Field<Engine::Vec4>(
        "breakableColor", [](const Breakable& b) { return b.breakableMaterial_->color(); },
        [](Breakable& b, Engine::Vec4 c) { b.breakableMaterial_->SetColor(c); }, "Colour of the breakable kind");
    f.Field<Engine::Vec4>(
        "timeBreakableColor", [](const Breakable& b) { return b.timeBreakableMaterial_->color(); },
        [](Breakable& b, Engine::Vec4 c) { b.timeBreakableMaterial_->SetColor(c); }, "Colour of the kind that breaks after a while");
}

// The flag changes even when the caller drops the returned material, so a later switch starts from
// this kind.
std::shared_ptr<Engine::Material> Breakable::SetBreakableType(bool timeBreakable) {
    timeBreakable_ = timeBreakable;
    return timeBreakable_ ? timeBreakableMaterial_ : breakableMaterial_;
}

std::shared_ptr<Engine::Material> Breakable::SwitchBreakableType() { return SetBreakableType(!timeBreakable_); }

}  // namespace Vantoro::Objects
