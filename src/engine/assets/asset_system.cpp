/*
 * Finishes the queued asset loads each time PollEvents is called.
 */
#include "engine/assets/asset_system.h"

#include "engine/assets/asset_store.h"

namespace Vantoro::Engine {

void AssetSystem::PollEvents() { AssetStore::PumpAsyncLoads(); }

}  // namespace Vantoro::Engine
