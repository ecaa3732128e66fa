#pragma once
// What breaks in generated meshes, checked on any triangle mesh: holes and flipped faces (every
// edge must meet its reverse exactly once), inward surfaces, slivers and stored normals that
// disagree with the winding.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>

#include "engine/render/mesh.h"

namespace Vantoro::Engine::Testing {

// Points closer than a tenth of a millimetre are one point.
inline std::tuple<long, long, long> Weld(Vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

inline Vec3 Corner(const Mesh& mesh, std::size_t i) { return mesh.positions()[mesh.indices()[i]]; }

inline double SignedVolume(const Mesh& mesh) {
    double six = 0.0;
    for (std::size_t i = 0; i + 2 < mesh.indices().size(); i += 3) {
        const glm::dvec3 a(Corner(mesh, i)), b(Corner(mesh, i + 1)), c(Corner(mesh, i + 2));
        six += glm::dot(a, glm::cross(b, c));
    }
    return six / 6.0;
}

// Directed edges that do not meet their reverse exactly once; zero for a closed, consistently
// wound surface.
inline int UnmatchedEdges(const Mesh& mesh) {
    using Key = std::tuple<long, long, long>;
    std::map<std::pair<Key, Key>, int> directed;
    for (std::size_t i = 0; i + 2 < mesh.indices().size(); i += 3)
        for (int k = 0; k < 3; ++k) ++directed[{Weld(Corner(mesh, i + k)), Weld(Corner(mesh, i + (k + 1) % 3))}];
    int unmatched = 0;
    for (const auto& [edge, count] : directed) {
        const auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1) ++unmatched;
    }
    return unmatched;
}

inline void ExpectFlatFacesWithoutSlivers(const Mesh& mesh) {
    ASSERT_GT(mesh.indices().size(), 0u);
    ASSERT_EQ(mesh.indices().size() % 3, 0u);
    int slivers = 0, wrongNormals = 0;
    for (std::size_t i = 0; i < mesh.indices().size(); i += 3) {
        const Vec3 a = Corner(mesh, i), b = Corner(mesh, i + 1), c = Corner(mesh, i + 2);
        const Vec3 cross = glm::cross(b - a, c - a);
        const float longest = std::max({glm::distance(a, b), glm::distance(b, c), glm::distance(c, a)});
        // Height over the longest side: a triangle thinner than a micrometre is a sliver.
        if (glm::length(cross) / longest < 1e-6f) ++slivers;
        else if (glm::dot(glm::normalize(cross), mesh.normals()[mesh.indices()[i]]) < 0.999f) ++wrongNormals;
    }
    EXPECT_EQ(slivers, 0);
    EXPECT_EQ(wrongNormals, 0);
}

inline void ExpectBounds(const Mesh& mesh, Vec3 min, Vec3 max, float tolerance = 1e-4f) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh.bounds().min[axis], min[axis], tolerance) << "axis " << axis;
        EXPECT_NEAR(mesh.bounds().max[axis], max[axis], tolerance) << "axis " << axis;
    }
}

}  // namespace Vantoro::Engine::Testing
