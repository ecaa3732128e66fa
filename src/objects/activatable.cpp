#include "objects/activatable.h"

#include "engine/assets/template_fields.h"

namespace Vantoro::Objects {

void Activatable::ApplyFields(const Engine::TemplateFields& fields) { toggleUid = fields.Int("toggleUid", toggleUid); }

}  // namespace Vantoro::Objects
