/*
 * Carries a closed 2D section along a path of frames and joins the copies into a surface.
 * SweepSurface places a ring per frame, links neighbouring rings with bands of quads, caps the
 * ends of an open path, then makes the whole surface face outwards. MiteredFrames prepares frames
 * from bare points. Rings must have equal point counts and matching order, since bands join them
 * index by index.
 */
#include "engine/procedural/sweep.h"

#include <algorithm>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/procedural/polygon_2d.h"

namespace Vantoro::Engine::Procedural {
namespace {

using Ring = std::vector<Vec3>;

Ring PlaceSection(const std::vector<Vec2>& section, const SweepFrame& frame) {
    Ring ring;
    ring.reserve(section.size());
    for (Vec2 s : section) ring.push_back(frame.position + frame.side * s.x + frame.up * s.y);
    return ring;
}

// Moves at most half way, so two ends pulled together over one segment can meet but not cross: a
// bevel of 0.8 on a segment of length 1 moves each end by 0.5.
SweepFrame MovedTowards(SweepFrame frame, Vec3 target, float distance) {
    const Vec3 along = target - frame.position;
    const float length = glm::length(along);
    if (length > 0.0f) frame.position += along * (std::min(distance, length * 0.5f) / length);
    return frame;
}

void AddBand(FlatMeshBuilder& out, const Ring& from, const Ring& to, const std::vector<Vec4>& edgeColors) {
    const std::size_t n = from.size();
    for (std::size_t j = 0; j < n; ++j) {
        // Wraps round, so the last point joins the first and the band closes.
        const std::size_t k = (j + 1) % n;
        if (!edgeColors.empty()) out.SetColor(edgeColors[j]);
        out.AddQuad(from[j], from[k], to[k], to[j]);
    }
}

// The triangles are wound for a cap facing along the path; the start cap swaps two corners to face
// the other way.
void AddCap(FlatMeshBuilder& out, const Ring& ring, const std::vector<std::array<int, 3>>& triangles, bool facingAlong) {
    for (const auto& t : triangles) {
        if (facingAlong) out.AddTriangle(ring[t[0]], ring[t[1]], ring[t[2]]);
        else out.AddTriangle(ring[t[0]], ring[t[2]], ring[t[1]]);
    }
}

}  // namespace

FlatMeshBuilder SweepSurface(const SweepDef& def) {
    FlatMeshBuilder sides, caps;
    // Too short a path or section gives an empty surface. An empty result from MiteredFrames ends
    // here too.
    if (def.path.size() < 2 || def.section.size() < 3) return sides;
    // Counter-clockwise sections make bands and caps agree; a mirrored frame then flips both alike.
    std::vector<Vec2> section = def.section;
    // A list whose length differs from the section's is ignored, so the indexing below stays in
    // range.
    std::vector<Vec2> endSection = def.endSection.size() == section.size() ? def.endSection : std::vector<Vec2>{};
    std::vector<Vec4> edgeColors = def.edgeColors.size() == section.size() ? def.edgeColors : std::vector<Vec4>{};
    if (SignedArea(section) < 0.0f) {
        std::reverse(section.begin(), section.end());
        std::reverse(endSection.begin(), endSection.end());
        // Edge j ran from point j to j + 1; reversed, it runs from n - 2 - j to n - 1 - j.
        std::reverse(edgeColors.begin(), edgeColors.end());
        // With four edges the reversed points run 3, 2, 1, 0, so their edges are old 2, 1, 0, 3.
        // Reversing the colours gives 3, 2, 1, 0, and rotating by one gives 2, 1, 0, 3.
        if (!edgeColors.empty()) std::rotate(edgeColors.begin(), edgeColors.begin() + 1, edgeColors.end());
    }
    const bool bevelled = !def.closedLoop && def.endBevel > 0.0f;
    if (bevelled && endSection.empty()) endSection = InsetPolygon(section, def.endBevel);

    std::vector<Ring> rings;
    const std::size_t last = def.path.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        SweepFrame frame = def.path[i];
        if (bevelled && i == 0) frame = MovedTowards(frame, def.path[1].position, def.endBevel);
        if (bevelled && i == last) frame = MovedTowards(frame, def.path[last - 1].position, def.endBevel);
        rings.push_back(PlaceSection(section, frame));
    }
    if (bevelled) {
        // The smaller section sits at the true end and the full one a bevel further in. A path
        // from -0.5 to 0.5 with bevel 0.1 gets rings at -0.5, -0.4, 0.4 and 0.5.
        rings.insert(rings.begin(), PlaceSection(endSection, def.path.front()));
        rings.push_back(PlaceSection(endSection, def.path.back()));
    }
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) AddBand(sides, rings[i], rings[i + 1], edgeColors);
    if (def.closedLoop) {
        AddBand(sides, rings.back(), rings.front(), edgeColors);
    } else {
        if (!edgeColors.empty()) caps.SetColor(def.capColor);
        // One triangulation serves both caps, because the two end rings hold the same section in
        // the same order.
        const auto triangles = TriangulatePolygon(bevelled ? endSection : section);
        AddCap(caps, rings.front(), triangles, false);
        AddCap(caps, rings.back(), triangles, true);
    }
    // Open ends still count their caps here, so the facing is decided on a closed surface.
    const bool inwards = sides.SignedVolume6() + caps.SignedVolume6() < 0.0;
    if (def.capEnds) sides.Append(caps);
    // Comes after the append so that bands and caps turn together.
    if (inwards) sides.Flip();
    return sides;
}

std::shared_ptr<Mesh> Sweep(const SweepDef& def) { return SweepSurface(def).Build(); }

std::vector<SweepFrame> MiteredFrames(const std::vector<Vec3>& input, bool closedLoop, Vec3 upHint) {
    std::vector<Vec3> points;
    // Repeated points are dropped because a leg of zero length has no direction to normalise.
    for (Vec3 p : input)
        if (points.empty() || glm::distance(points.back(), p) > 1e-6f) points.push_back(p);
    // A loop may list its first point again at the end; the modulo below already supplies the
    // closing leg.
    if (closedLoop && points.size() > 2 && glm::distance(points.front(), points.back()) <= 1e-6f) points.pop_back();
    const std::size_t n = points.size();
    std::vector<SweepFrame> frames;
    if (n < 2) return frames;
    Vec3 up = upHint;
    Vec3 previousTangent(0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasBefore = closedLoop || i > 0, hasAfter = closedLoop || i + 1 < n;
        const Vec3 in = hasBefore ? glm::normalize(points[i] - points[(i + n - 1) % n]) : Vec3(0.0f);
        const Vec3 out = hasAfter ? glm::normalize(points[(i + 1) % n] - points[i]) : in;
        const Vec3 inDir = hasBefore ? in : out;
        Vec3 tangent = inDir + out;
        // On a full reversal the two directions cancel out, so the outgoing one stands in for the
        // bisector.
        tangent = glm::length(tangent) > 1e-4f ? glm::normalize(tangent) : out;
        // Turned with the tangent rather than projected: a projection flips the frame over at
        // turns past 90 degrees and twists the tube into a pinch.
        if (i > 0) up = glm::rotation(previousTangent, tangent) * up;
        previousTangent = tangent;
        up -= tangent * glm::dot(up, tangent);
        // Up ran along the path, as with an upward hint on a vertical path. The helper axis
        // changes when the tangent is close to x, since the cross product of parallel vectors is
        // zero.
        if (glm::length(up) < 1e-4f) up = glm::cross(tangent, std::fabs(tangent.x) < 0.9f ? VEC3_RIGHT : VEC3_UP);
        up = glm::normalize(up);
        SweepFrame frame{points[i], glm::normalize(glm::cross(up, tangent)), up};
        // The ring stands in the bisecting plane: stretch it along the bend so each leg keeps its width.
        const Vec3 bend = out - inDir;
        // At a right-angle bend cosHalf is 0.707 and stretch 0.414, so the part along the bend
        // grows 1.414 times. Open ends have no bend and stay as they are, and the lower limit on
        // cosHalf keeps the divisor away from zero.
        const float cosHalf = glm::dot(out, tangent);
        if (glm::length(bend) > 1e-4f && cosHalf > 1e-3f) {
            const Vec3 m = glm::normalize(bend);
            const float stretch = 1.0f / cosHalf - 1.0f;
            frame.side += m * (glm::dot(frame.side, m) * stretch);
            frame.up += m * (glm::dot(frame.up, m) * stretch);
        }
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace Vantoro::Engine::Procedural
