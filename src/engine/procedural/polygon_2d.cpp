/*
 * Works on outlines given as point lists whose last point joins the first. The sign of the area
 * tells the winding, and both triangulation and inset use it to accept either direction.
 * Triangulation cuts off one convex corner at a time from a list of indices, so its results refer
 * to the caller's points and no new ones are made.
 */
#include "engine/procedural/polygon_2d.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace Vantoro::Engine::Procedural {
namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Expects a, b, c counter-clockwise. The tests are strict, so a point on the border counts as
// outside.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) > 0.0f && Cross(c - b, p - b) > 0.0f && Cross(a - c, p - c) > 0.0f;
}

// Indices of the outline with neighbours that repeat a point left out, in counter-clockwise order.
std::vector<int> DistinctCounterClockwise(const std::vector<Vec2>& polygon) {
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(polygon.size()); ++i)
        if (order.empty() || glm::distance(polygon[order.back()], polygon[i]) > 1e-7f) order.push_back(i);
    while (order.size() > 1 && glm::distance(polygon[order.front()], polygon[order.back()]) <= 1e-7f) order.pop_back();
    // Only the index order is reversed; the indices still name the caller's points.
    if (SignedArea(polygon) < 0.0f) std::reverse(order.begin(), order.end());
    return order;
}

}  // namespace

float SignedArea(const std::vector<Vec2>& polygon) {
    float twice = 0.0f;
    // Shoelace sum: the unit square from (0, 0) counter-clockwise adds 0 + 1 + 1 + 0 = 2, which is
    // halved to 1. An empty outline gives 0.
    for (std::size_t i = 0; i < polygon.size(); ++i) twice += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return twice * 0.5f;
}

std::vector<std::array<int, 3>> TriangulatePolygon(const std::vector<Vec2>& polygon) {
    std::vector<int> left = DistinctCounterClockwise(polygon);
    std::vector<std::array<int, 3>> triangles;
    while (left.size() > 3) {
        const int n = static_cast<int>(left.size());
        bool clipped = false;
        // Looks for the first corner that can be cut off, then starts again, as removing a corner
        // changes its neighbours' angles. A simple outline of n distinct points ends up as n - 2
        // triangles.
        for (int i = 0; i < n && !clipped; ++i) {
            const int ia = left[(i + n - 1) % n], ib = left[i], ic = left[(i + 1) % n];
            const Vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            if (Cross(b - a, c - b) <= 0.0f) continue;  // a reflex or straight corner is no ear
            bool blocked = false;
            for (int other : left)
                if (other != ia && other != ib && other != ic && InsideTriangle(polygon[other], a, b, c)) blocked = true;
            if (blocked) continue;
            triangles.push_back({ia, ib, ic});
            left.erase(left.begin() + i);
            clipped = true;
        }
        if (!clipped) break;  // not a simple outline: what is left stays open rather than overlapping
    }
    // The last three points need no ear test. With fewer than three distinct points nothing is
    // returned.
    if (left.size() == 3) triangles.push_back({left[0], left[1], left[2]});
    return triangles;
}

std::vector<Vec2> InsetPolygon(const std::vector<Vec2>& polygon, float distance) {
    const std::size_t n = polygon.size();
    const float side = SignedArea(polygon) >= 0.0f ? 1.0f : -1.0f;
    auto inwardNormal = [&](std::size_t from) {
        // Neighbouring points must differ, since an edge of zero length has no direction; unlike
        // the triangulation, nothing here skips repeats.
        const Vec2 edge = glm::normalize(polygon[(from + 1) % n] - polygon[from]);
        return Vec2(-edge.y, edge.x) * side;
    };
    std::vector<Vec2> inset(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 before = inwardNormal((i + n - 1) % n), after = inwardNormal(i);
        // Dividing by 1 + dot makes the shift along each normal exactly `distance`. At corner (0,
        // 0) of a square the normals are (1, 0) and (0, 1), so 0.1 moves it to (0.1, 0.1). The
        // divisor nears zero as the outline folds back on itself.
        inset[i] = polygon[i] + (before + after) * (distance / (1.0f + glm::dot(before, after)));
    }
    return inset;
}

std::vector<Vec2> CirclePolygon(float radius, int sides) {
    std::vector<Vec2> points;
    for (int i = 0; i < sides; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
        points.emplace_back(std::cos(a) * radius, std::sin(a) * radius);
    }
    return points;
}

}  // namespace Vantoro::Engine::Procedural
