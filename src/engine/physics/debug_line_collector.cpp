/*
 * Converts Bullet's debug-draw callbacks into DebugLine segments that pile up in lines_, and sends
 * its warnings to the log.
 */
#include "engine/physics/debug_line_collector.h"

#include "engine/physics/bullet_convert.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine {

void DebugLineCollector::drawLine(const btVector3& from, const btVector3& to, const btVector3& color) {
    lines_.push_back({ToVec3(from), ToVec3(to), ToVec3(color)});
}

void DebugLineCollector::drawContactPoint(const btVector3& point, const btVector3& normal, btScalar, int,
                                          const btVector3& color) {
    // A contact shows as a line a tenth of the normal's length; its distance and lifetime are not
    // kept.
    drawLine(point, point + normal * 0.1f, color);
}

void DebugLineCollector::reportErrorWarning(const char* warning) { Log::Warning("PhysicsWorld::DebugLines", "{}", warning); }

}  // namespace Vantoro::Engine
