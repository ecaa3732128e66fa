/*
 * Maps a breakable's kind to one of two materials and offers their colours as editable fields.
 * Both ways of changing kind go through SetBreakableType, which keeps flag and returned material
 * in step.
 */
#include "objects/breakable_look.h"


namespace Vantoro::Objects {

void BreakableLook::DeclareFields(Engine::FieldList<BreakableLook>& f) {
    // Recolours the existing material instead of replacing it, so pointers handed out earlier
    // still show the edited colour. Both materials must be non-null here.
    f.Field<Engine::Vec4>(
        "breakableColor", [](const BreakableLook& b) { return b.breakableMaterial_->color(); },
        [](BreakableLook& b, Engine::Vec4 c) { b.breakableMaterial_->SetColor(c); }, "Colour of the breakable kind");
    f.Field<Engine::Vec4>(
        "timeBreakableColor", [](const BreakableLook& b) { return b.timeBreakableMaterial_->color(); },
        [](BreakableLook& b, Engine::Vec4 c) { b.timeBreakableMaterial_->SetColor(c); }, "Colour of the kind that breaks after a while");
}

std::shared_ptr<Engine::Material> BreakableLook::SetBreakableType(bool timeBreakable) {
    timeBreakable_ = timeBreakable;
    return timeBreakable_ ? timeBreakableMaterial_ : breakableMaterial_;
}

std::shared_ptr<Engine::Material> BreakableLook::SwitchBreakableType() { return SetBreakableType(!timeBreakable_); }

}  // namespace Vantoro::Objects
