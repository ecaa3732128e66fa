#pragma once
// Bullet's collision dispatcher, giving every manifold it makes a serial that no later manifold
// shares, kept at the manifold's place in the dispatcher's list (Bullet moves the last manifold
// into the place of one it releases, and the serials follow). What is remembered about a manifold
// by its place can so be checked to be about that same manifold, even when a new one reuses the
// memory of an old one.
#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace Vantoro::Engine {

class ContactDispatcher : public btCollisionDispatcher {
public:
    explicit ContactDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {}

    btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override;
    void releaseManifold(btPersistentManifold* manifold) override;

    // The serial of the manifold at `index` of the list; never 0.
    std::uint64_t SerialAt(int index) const { return serials_[static_cast<std::size_t>(index)]; }

private:
    std::vector<std::uint64_t> serials_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace Vantoro::Engine
