// Mesh colliders of one triangle list share Bullet's triangle tree only where that cannot be told
// apart from a shape of their own: same triangles, same scale, same contacts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/raycast_hit.h"
#include "support/physics_scene.h"

namespace Vantoro::Engine::Testing {
namespace {

// A rolling surface of 8 × 8 cells, two triangles each: uneven enough that a tree quantized
// differently, or scaled wrongly, puts contacts elsewhere.
std::shared_ptr<const TriangleMesh> RollingSurface() {
    // Vertices are stored row by row with z as the outer loop, so the vertex at column x and row z
    // has index z * 9 + x, and the triangle loop below relies on that order. Subtracting 4 centres
    // the sheet, which runs from -4 to 4 in x and z and is therefore 8 wide unscaled.
    auto mesh = std::make_shared<TriangleMesh>();
    constexpr int CELLS = 8;
    for (int z = 0; z <= CELLS; ++z)
        for (int x = 0; x <= CELLS; ++x)
            mesh->vertices.emplace_back(x - CELLS * 0.5f, 0.4f * std::sin(x * 0.9f) * std::cos(z * 0.7f), z - CELLS * 0.5f);
    for (int z = 0; z < CELLS; ++z)
        for (int x = 0; x < CELLS; ++x) {
            // At x = 2, z = 1 the corner is 1 * 9 + 2 = 11 and a row is 9 vertices, so the cell's
            // triangles are 11, 20, 12 and 12, 20, 21. Both wind the same way.
            const auto corner = static_cast<std::uint32_t>(z * (CELLS + 1) + x), row = static_cast<std::uint32_t>(CELLS + 1);
            mesh->indices.insert(mesh->indices.end(), {corner, corner + row, corner + 1, corner + 1, corner + row, corner + row + 1});
        }
    return mesh;
}

// The triangle shape a collider built for itself alone: its own scaled copy of the triangles and
// its own tree.
struct OwnShape {
    // The scale is multiplied into the vertices before the tree is built, so the tree is quantized
    // over the scaled triangles. Triangles are added in list order, which makes Bullet's triangle
    // index i / 3 and lets it be compared with the collider's.
    OwnShape(const TriangleMesh& mesh, Vec3 scale) : triangles(true, false) {
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
            triangles.addTriangle(ToBullet(mesh.vertices[mesh.indices[i]] * scale), ToBullet(mesh.vertices[mesh.indices[i + 1]] * scale),
                                  ToBullet(mesh.vertices[mesh.indices[i + 2]] * scale));
        shape = std::make_unique<btBvhTriangleMeshShape>(&triangles, true);
        shape->setMargin(0.01f);
    }
    // Declared before the shape and so destroyed after it: the shape keeps a pointer to these
    // triangles and does not copy them.
    btTriangleMesh triangles;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

struct Contact {
    btVector3 onProbe, onMesh, normal;
    btScalar distance;
    int triangle;
};

class ContactList : public btCollisionWorld::ContactResultCallback {
public:
    // The probe is passed first to the contact test, so side A is the ball, side B the surface,
    // and index1 the triangle on the surface. The values are copied out because the point is only
    // valid during the call.
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*, int,
                             int index1) override {
        contacts.push_back({p.m_positionWorldOnA, p.m_positionWorldOnB, p.m_normalWorldOnB, p.getDistance(), index1});
        return 0;
    }
    std::vector<Contact> contacts;
};

// What a ball touching the surface at each point of a grid meets, every coordinate kept.
std::vector<Contact> ContactsOf(btCollisionShape& surface) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    btCollisionObject ground, probe;
    ground.setCollisionShape(&surface);
    btSphereShape ball(0.6f);
    probe.setCollisionShape(&ball);
    world.addCollisionObject(&ground);
    world.addCollisionObject(&probe);
    ContactList list;
    // The grid overshoots the unscaled surface's edges at ±4, so the border is tested too, and
    // steps of 0.37 and 0.41 put the ball on different spots of the 1 × 1 cells.
    for (float x = -5.0f; x <= 5.0f; x += 0.37f)
        for (float z = -5.0f; z <= 5.0f; z += 0.41f) {
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, 0.3f, z)));
            // The pair test runs the narrow phase directly, so moving the probe needs no world
            // step or bounds update. Contacts of all grid points pile up in one list, in grid
            // order and then in the order the tree yields triangles; that lets two runs be
            // compared entry by entry.
            world.contactPairTest(&probe, &ground, list);
        }
    return list.contacts;
}

// The cast is unchecked: the shape passed in must be a btBvhTriangleMeshShape.
const btOptimizedBvh* TreeOf(btCollisionShape& shape) {
    return static_cast<btBvhTriangleMeshShape&>(shape).getOptimizedBvh();
}

class MeshColliderTest : public ::testing::Test {
protected:
    // Each call makes another object, so two calls with one mesh give two colliders that have only
    // the triangle list in common.
    MeshCollider& Collider(const std::shared_ptr<const TriangleMesh>& mesh) {
        auto* collider = scene.engine().CreateObject("Piece").AddComponent<MeshCollider>();
        collider->SetMesh(mesh);
        return *collider;
    }
    PhysicsScene scene;
};

TEST_F(MeshColliderTest, CollidersOfOneMeshAtOneScaleShareATreeAndAnotherScaleGetsItsOwn) {
    const auto mesh = RollingSurface();
    MeshCollider& first = Collider(mesh);
    MeshCollider& second = Collider(mesh);
    const auto a = first.CreateShape(VEC3_ONE, false);
    const auto b = second.CreateShape(VEC3_ONE, false);
    // The resized shape comes from a collider that already made one at unit scale, so it is the
    // scale and not the collider that decides. All three shapes stay alive to the end of the test,
    // so differing tree addresses cannot be confused by reused memory.
    const auto resized = second.CreateShape(Vec3(2.0f, 1.0f, 1.0f), false);
    // Two null trees would compare equal below and prove nothing.
    ASSERT_NE(TreeOf(*a), nullptr);
    EXPECT_NE(a.get(), b.get()) << "each collider owns its shape";
    EXPECT_EQ(TreeOf(*a), TreeOf(*b));
    EXPECT_NE(TreeOf(*resized), TreeOf(*a));

    btVector3 low, high;
    resized->getAabb(btTransform::getIdentity(), low, high);
    // Vertices from -4 to 4 doubled in x span 16, and the 0.01 margin on both sides makes 16.02.
    // The first shape is measured only after this one was built, so a rescale of the shared tree
    // in place would show there.
    EXPECT_NEAR(high.x() - low.x(), 16.0f + 2 * 0.01f, 1e-4f) << "the resized tree holds triangles twice as wide";
    a->getAabb(btTransform::getIdentity(), low, high);
    EXPECT_NEAR(high.x() - low.x(), 8.0f + 2 * 0.01f, 1e-4f) << "and the first kept its own";
}

TEST_F(MeshColliderTest, ASharedTreeGivesTheContactsOfAShapeBuiltForItself) {
    const auto mesh = RollingSurface();
    struct Case {
        const char* name;
        // A negative factor mirrors the triangles and so reverses their winding, which is where
        // normals could come out differently.
        Vec3 scale;
    } cases[] = {{"unscaled", VEC3_ONE}, {"stretched unevenly", Vec3(1.3f, 2.0f, 0.8f)}, {"mirrored", Vec3(-1.0f, 1.0f, 1.0f)}};
    MeshCollider& holder = Collider(mesh);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto keep = holder.CreateShape(c.scale, false);  // the tree is now shared, not fresh
        const auto shared = Collider(mesh).CreateShape(c.scale, false);
        ASSERT_EQ(TreeOf(*shared), TreeOf(*keep));
        OwnShape own(*mesh, c.scale);
        const auto expected = ContactsOf(*own.shape);
        const auto got = ContactsOf(*shared);
        // Two empty lists would match trivially, and the size check that follows keeps the
        // indexing within both lists.
        ASSERT_FALSE(expected.empty());
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Compared exactly, not within a tolerance: the same triangles in the same tree must
            // go through the same arithmetic, so a difference in the last bit counts.
            EXPECT_EQ(got[i].onProbe, expected[i].onProbe) << i;
            EXPECT_EQ(got[i].onMesh, expected[i].onMesh) << i;
            EXPECT_EQ(got[i].normal, expected[i].normal) << i;
            EXPECT_EQ(got[i].distance, expected[i].distance) << i;
            EXPECT_EQ(got[i].triangle, expected[i].triangle) << i;
        }
    }
}

TEST_F(MeshColliderTest, AColliderGivenAnotherMeshCollidesWithItsTriangles) {
    const auto mesh = RollingSurface();
    MeshCollider& collider = Collider(mesh);
    const auto before = collider.CreateShape(VEC3_ONE, false);
    // The vertices are raised in a copy, because the first shape was made from the original list
    // and its bounds are read again after the mesh is replaced.
    auto raised = std::make_shared<TriangleMesh>(*mesh);
    for (Vec3& v : raised->vertices) v.y += 1.0f;
    collider.SetMesh(raised);
    const auto after = collider.CreateShape(VEC3_ONE, false);
    EXPECT_NE(TreeOf(*after), TreeOf(*before));
    btVector3 low, high, oldLow, oldHigh;
    after->getAabb(btTransform::getIdentity(), low, high);
    before->getAabb(btTransform::getIdentity(), oldLow, oldHigh);
    EXPECT_FLOAT_EQ(low.y(), oldLow.y() + 1.0f);
    EXPECT_FLOAT_EQ(high.y(), oldHigh.y() + 1.0f);
}

// A body's triangles are reported by triangle, not by the child they belong to: every query and
// contact must still name the mesh collider, whichever place it has among the body's colliders.
TEST_F(MeshColliderTest, ABodysMeshColliderIsNamedForWhatMeetsItsTriangles) {
    SceneObject& platform = scene.Box("Platform", Vec3(-6, 0, 0), Vec3(4, 1, 4));
    Rigidbody& body = *platform.AddComponent<Rigidbody>();
    // Bullet's triangle mesh shape is not meant for dynamic bodies, so the body that carries it is
    // kinematic.
    body.SetKinematic(true);
    SceneObject& surfaceObject = scene.engine().CreateChild("Surface", platform.transform());
    // The box is at x = -6 and the surface at x = 6, so each downward ray below has just one of
    // the body's two colliders under it.
    surfaceObject.transform().SetPosition(Vec3(6, 0, 0));
    auto* surface = surfaceObject.AddComponent<MeshCollider>();
    surface->SetMesh(RollingSurface());
    auto* box = platform.GetComponent<BoxCollider>();
    Rigidbody& ball = scene.DynamicSphere("Ball", Vec3(6, 1.5f, 0), 0.5f);
    auto* log = ball.sceneObject().AddComponent<ContactLog>();
    scene.Step();

    RaycastHit hit;
    ASSERT_TRUE(scene.world().queries().Raycast(Vec3(7, 5, 1), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider(), surface);
    ASSERT_TRUE(scene.world().queries().Raycast(Vec3(-6, 5, 0), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider(), box);
    ASSERT_TRUE(scene.world().queries().SphereCast(Vec3(7, 5, 1), 0.3f, Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider(), surface);
    std::array<Ref<Vantoro::Engine::Collider>, 4> found;
    // The sphere can touch several triangles at once, yet the collider must be listed once; the
    // buffer has room for four, so a repeat would raise the count.
    ASSERT_EQ(scene.world().queries().OverlapSphereNonAlloc(Vec3(7, 0.2f, 1), 0.5f, found), 1);
    EXPECT_EQ(found[0].get(), surface);

    struct OtherSide : Component {
        std::vector<const Vantoro::Engine::Collider*> met;
        void OnCollisionEnter(const Collision& c) override { met.push_back(&c.collider()); }
    };
    // Added after the first step but still in time: the ball's underside starts at y = 1.0, above
    // the surface's highest possible point of 0.4.
    auto* otherSide = ball.sceneObject().AddComponent<OtherSide>();
    scene.Step(60);
    ASSERT_NE(log->First("enter"), nullptr);
    // Equality with a one-element list also rules out a second enter as the ball passes from
    // triangle to triangle, and any enter naming the box.
    EXPECT_EQ(otherSide->met, std::vector<const Vantoro::Engine::Collider*>{surface});
}

}  // namespace
}  // namespace Vantoro::Engine::Testing
