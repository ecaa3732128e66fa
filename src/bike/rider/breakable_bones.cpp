#include "bike/rider/breakable_bones.h"

#include "engine/assets/template_fields.h"

namespace Vantoro::Gameplay::Rider {

void BreakableBones::ApplyFields(const Engine::TemplateFields& fields) {
    sound.ReadFields(fields);
    const auto bones = fields.Objects("brokenBones");
    brokenBones.assign(bones.begin(), bones.end());
}

}  // namespace Vantoro::Gameplay::Rider
