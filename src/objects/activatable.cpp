/*
 * Registers the toggle link once; derived components such as ExplosiveCharge take it over by
 * including this list.
 */
#include "objects/activatable.h"


namespace Vantoro::Objects {

void Activatable::DeclareFields(Engine::FieldList<Activatable>& f) {
    f.Field("toggleUid", &Activatable::toggleUid, "Uid of the toggle that starts this object; -1 for none");
}

}  // namespace Vantoro::Objects
