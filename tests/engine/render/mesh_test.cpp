/*
 * Checks the built-in mesh shapes, the replacing and delayed building of geometry, the clip stack
 * of the interface draw list, and the conversion of text to and from UTF-8. No engine or window is
 * created: the tests make their objects directly and read the results back. The mesh tests use the
 * revision number and a count of builder calls to tell whether geometry was really changed or
 * built, which the vertices alone would not show.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/geometric.hpp>

#include "engine/render/mesh.h"
#include "engine/render/ui_draw_list.h"
#include "engine/render/utf8.h"

namespace Vantoro::Engine {
namespace {

TEST(MeshTest, PrimitivesAreClosedOutwardFacingAndSized) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        // Extents are half sizes, so a box of 2 by 1 by 4 gives 1, 0.5 and 2. The capsule's height
        // of 3 includes its round ends, and the wheel's outer radius is 0.5 + 0.1 = 0.6.
        Vec3 extents;
    } cases[] = {
        {"box", Mesh::Box({2.0f, 1.0f, 4.0f}), {1.0f, 0.5f, 2.0f}},
        {"sphere", Mesh::Sphere(1.0f), {1.0f, 1.0f, 1.0f}},
        {"capsule", Mesh::Capsule(0.5f, 3.0f), {0.5f, 1.5f, 0.5f}},
        {"cylinder", Mesh::Cylinder(0.5f, 2.0f), {0.5f, 1.0f, 0.5f}},
        {"wheel", Mesh::Wheel(0.5f, 0.1f), {0.1f, 0.6f, 0.6f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& mesh = *c.mesh;
        ASSERT_GT(mesh.indices().size(), 0u);
        EXPECT_EQ(mesh.indices().size() % 3, 0u);
        EXPECT_TRUE(mesh.closed());
        // The tolerance allows for round shapes made of flat faces, which can fall slightly short
        // of the true radius.
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(mesh.bounds().extents()[axis], c.extents[axis], 0.02f);
        // Flat shading: each triangle's normal is its face's, pointing out of the solid.
        for (std::size_t i = 0; i < mesh.indices().size(); i += 3) {
            const Vec3 a = mesh.positions()[mesh.indices()[i]], b = mesh.positions()[mesh.indices()[i + 1]];
            const Vec3 cc = mesh.positions()[mesh.indices()[i + 2]];
            const Vec3 n = mesh.normals()[mesh.indices()[i]];
            // The cross product gives the direction the winding faces, and a dot product of 1
            // means the stored normal agrees with it. A triangle without area fails too, since
            // normalizing a zero vector gives NaN.
            EXPECT_NEAR(glm::dot(glm::normalize(glm::cross(b - a, cc - a)), n), 1.0f, 1e-3f);
        }
    }
    // The wheel's axle is x: its faces at the tread look along y or z.
    const auto plane = Mesh::Plane({4.0f, 2.0f});
    EXPECT_EQ(plane->normals()[0], Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(plane->closed()) << "a plane is seen from both sides";
    auto reshaped = Mesh::Box();
    reshaped->SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 1, 2});
    EXPECT_FALSE(reshaped->closed()) << "geometry from code may be open";
}

TEST(MeshTest, BadGeometryIsRefused) {
    Mesh mesh;
    mesh.SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 1, 2});
    const auto revision = mesh.revision();
    // One vertex with indices up to 2. The call has to be refused as a whole, leaving both the
    // three old vertices and the revision untouched.
    mesh.SetGeometry({{0, 0, 0}}, {}, {}, {0, 1, 2});
    EXPECT_EQ(mesh.vertexCount(), 3u) << "an index past the end keeps the old geometry";
    EXPECT_EQ(mesh.revision(), revision);
}

// Geometry asked for later is made by the first read of any kind, once; what replaces it unread
// is all that is ever built, and an edit applies to the built geometry.
TEST(MeshTest, GeometryAskedForLaterIsBuiltOnceOnFirstRead) {
    int builds = 0;
    // Returns a builder for a triangle whose smallest x is the given value, so the bounds reveal
    // which request was built. x is captured by copy because the builder runs after this call has
    // returned; the counter is shared by reference.
    const auto triangleAt = [&builds](float x) {
        return [&builds, x](Mesh& m) {
            ++builds;
            m.SetGeometry({{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}}, {}, {}, {0, 1, 2});
        };
    };
    struct Case {
        const char* name;
        // The read goes through a const reference, so delayed building has to work from const
        // accessors.
        std::function<void(const Mesh&)> read;
    } reads[] = {
        {"bounds", [](const Mesh& m) { EXPECT_FLOAT_EQ(m.bounds().min.x, 5.0f); }},
        {"positions", [](const Mesh& m) { EXPECT_EQ(m.positions().front(), Vec3(5, 0, 0)); }},
        {"revision", [](const Mesh& m) { EXPECT_GT(m.revision(), 1u); }},
        {"vertex count", [](const Mesh& m) { EXPECT_EQ(m.vertexCount(), 3u); }},
        {"indices", [](const Mesh& m) { EXPECT_EQ(m.indices().size(), 3u); }},
    };
    for (const Case& c : reads) {
        SCOPED_TRACE(c.name);
        builds = 0;
        Mesh mesh;
        mesh.SetGeometryLater(triangleAt(2.0f));
        mesh.SetGeometryLater(triangleAt(5.0f));
        EXPECT_EQ(builds, 0);
        c.read(mesh);
        c.read(mesh);
        EXPECT_EQ(builds, 1) << "only the last geometry asked for, built on the first read";
    }

    builds = 0;
    Mesh edited;
    edited.SetGeometryLater(triangleAt(5.0f));
    // Adding to a mesh needs its existing vertices, so this call has to run the pending builder
    // first. The three new vertices are not shared with the old ones: 3 + 3 = 6.
    edited.AddFlatTriangle({0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {0, 0, 0});
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(edited.vertexCount(), 6u) << "the triangle is added to the geometry asked for";

    builds = 0;
    Mesh replaced;
    replaced.SetGeometryLater(triangleAt(5.0f));
    replaced.SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 1, 2});
    // A smallest x of 0 shows the geometry given directly; the pending triangle would have given
    // 5.
    EXPECT_FLOAT_EQ(replaced.bounds().min.x, 0.0f);
    replaced.SetGeometryLater(triangleAt(5.0f));
    replaced.Clear();
    EXPECT_EQ(replaced.vertexCount(), 0u);
    EXPECT_EQ(builds, 0) << "geometry given or cleared replaces what was not yet built";
}

TEST(UiDrawListTest, ClipsNestByIntersectionAndUnbalancedPopsAreIgnored) {
    UiDrawList list;
    list.PushClip({0, 0, 100, 100});
    // 0 to 100 and 50 to 150 overlap from 50 to 100, so the clip starts at 50 and is 50 wide on
    // both axes.
    list.PushClip({50, 50, 100, 100});
    ASSERT_NE(list.currentClip(), nullptr);
    EXPECT_EQ(list.currentClip()->width, 50.0f);
    EXPECT_EQ(list.currentClip()->x, 50.0f);
    list.PushClip({200, 200, 10, 10});
    // The width has to stop at zero; a plain subtraction of the edges would go negative here.
    EXPECT_EQ(list.currentClip()->width, 0.0f) << "disjoint clips leave nothing visible";
    list.PopClip();
    list.PopClip();
    list.PopClip();
    // Three clips were pushed, so this fourth pop finds none. It must neither take the depth below
    // zero nor record a command.
    list.PopClip();
    EXPECT_EQ(list.clipDepth(), 0);
    list.AddRect({1, 2, 3, 4}, Vec4(1.0f));
    EXPECT_EQ(list.quadCount(), 1u);
    // Three pushes, three matched pops and one rectangle make seven.
    EXPECT_EQ(list.commands().size(), 7u);
}

TEST(Utf8Test, DecodesValidTextAndReplacesBrokenBytes) {
    struct Case {
        const char* name;
        // The lone continuation text is written as two literals because in "\x80b" the b would be
        // read as one more hex digit.
        std::string text;
        // Broken input gives one U+FFFD per byte, not one per sequence: the two bytes of the
        // cut-short character give two, and the three of the surrogate give three.
        std::u32string expected;
    } cases[] = {
        {"ascii", "Go!", U"Go!"},
        {"latin-1", "caf\xC3\xA9", U"caf\u00E9"},
        {"cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8", U"\u041F\u0440\u0438"},
        {"four bytes", "\xF0\x9F\x8F\x81", U"\U0001F3C1"},
        {"lone continuation", "a\x80" "b", U"a\uFFFDb"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"cut short", "\xE2\x82", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeUtf8(c.text), c.expected);
    }
    EXPECT_EQ(EncodeUtf8(U"\u041F\u00E9\U0001F3C1"), "\xD0\x9F\xC3\xA9\xF0\x9F\x8F\x81");
    // The result is the byte length left once the last character is gone: four bytes less a
    // two-byte letter leaves 2.
    EXPECT_EQ(Utf8DropLast("ab\xD0\x9F"), 2u);
    EXPECT_EQ(Utf8DropLast("a"), 0u);
}

}  // namespace
}  // namespace Vantoro::Engine
