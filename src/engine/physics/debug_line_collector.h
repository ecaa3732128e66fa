#pragma once
// Receives Bullet's wireframe drawing of the world and keeps it as a plain list of segments.
#include <vector>

#include <LinearMath/btIDebugDraw.h>

#include "engine/physics/debug_line.h"

namespace Vantoro::Engine {

class DebugLineCollector : public btIDebugDraw {
public:
    std::vector<DebugLine>& lines() { return lines_; }

    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
    void drawContactPoint(const btVector3& point, const btVector3& normal, btScalar distance, int lifeTime,
                          const btVector3& color) override;
    void reportErrorWarning(const char* warning) override;
    void draw3dText(const btVector3& location, const char* text) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

private:
    std::vector<DebugLine> lines_;
    int mode_ = DBG_DrawWireframe;
};

}  // namespace Vantoro::Engine
