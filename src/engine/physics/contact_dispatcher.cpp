#include "engine/physics/contact_dispatcher.h"

namespace Vantoro::Engine {

btPersistentManifold* ContactDispatcher::getNewManifold(const btCollisionObject* a, const btCollisionObject* b) {
    btPersistentManifold* manifold = btCollisionDispatcher::getNewManifold(a, b);
    serials_.push_back(nextSerial_++);
    return manifold;
}

void ContactDispatcher::releaseManifold(btPersistentManifold* manifold) {
    // The same move Bullet makes in its list: the last manifold takes the released one's place.
    // Bullet keeps each manifold's place in its list in m_index1a.
    const auto place = static_cast<std::size_t>(manifold->m_index1a);
    btCollisionDispatcher::releaseManifold(manifold);
    serials_[place] = serials_.back();
    serials_.pop_back();
}

}  // namespace Vantoro::Engine
