/*
 * Sets the engine's target frame rate once, on waking.
 */
#include "core/bootstrapper.h"

#include "engine/scene/engine.h"

namespace Vantoro::Core {

void Bootstrapper::Awake() { engine().time().SetTargetFrameRate(TARGET_FRAME_RATE); }

}  // namespace Vantoro::Core
