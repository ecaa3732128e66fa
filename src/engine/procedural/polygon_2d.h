#pragma once
// Plane polygon helpers for cross-sections and caps.
#include <array>
#include <vector>

#include "engine/math/math_types.h"

namespace Vantoro::Engine::Procedural {

// Positive for counter-clockwise outlines.
float SignedArea(const std::vector<Vec2>& polygon);
// Ear clipping: triangles (indices into `polygon`) counter-clockwise in the plane, for any simple
// outline, convex or not, either winding. Repeated neighbouring points are skipped.
std::vector<std::array<int, 3>> TriangulatePolygon(const std::vector<Vec2>& polygon);
// Every edge moved inwards by `distance` (mitred corners); for convex outlines, either winding.
std::vector<Vec2> InsetPolygon(const std::vector<Vec2>& polygon, float distance);
// A regular polygon of `sides` points, counter-clockwise, the first on +x.
std::vector<Vec2> CirclePolygon(float radius, int sides);

}  // namespace Vantoro::Engine::Procedural
