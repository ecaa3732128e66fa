/*
 * Tests a box against a frustum built anew from viewProjection on each call.
 */
#include "engine/render/camera_view.h"

#include "engine/render/frustum.h"

namespace Vantoro::Engine {

bool CameraView::MayContain(const Bounds& worldBounds) const { return Frustum(viewProjection).MayContain(worldBounds); }

}  // namespace Vantoro::Engine
