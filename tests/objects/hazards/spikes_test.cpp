// Spikes: sprung once per run, impaling the rider's bones while they rise, armed again by a reset.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/fixed_joint.h"
#include "hazard_scene.h"
#include "objects/hazards/spiked_plane_custom_object.h"

namespace Vantoro::Objects {
namespace {
using Testing::HazardScene;

// Takes the spiked plate from setup through springing to reset. The fixture places the template,
// raises SETUP_OBJECTS and unfreezes the scene, so a test starts with the spikes at rest and
// physics running. The spikes are sprung by a falling rider or by calling Activate, and their
// height is read as the y scale of elementsParent, between baseScale and maxScale. The table at
// the end puts a body into the impaling volume at a chosen moment and checks whether a FixedJoint
// pins it.
struct SpikesFixture {
    SpikesFixture() {
        spikes = scene.Place("SpikesFloor", {}).GetComponent<SpikedPlaneCustomObject>();
        Core::EventManager::Trigger(Core::Events::SETUP_OBJECTS);
        scene.Unfreeze();
    }
    float SpikeHeight() const { return spikes->elementsParent->transform().localScale().y; }
    HazardScene scene;
    SpikedPlaneCustomObject* spikes = nullptr;
};

TEST(Spikes, SpringOnceThrowTheRiderOffAndRiseToTheirFullHeight) {
    SpikesFixture f;
    EXPECT_FLOAT_EQ(f.SpikeHeight(), f.spikes->baseScale);
    f.scene.Rider({0, 0.9f, 0}, {0, -2, 0});
    // Half a second at 60 steps a second, enough for the touch and the whole rise: animated is
    // false again by then.
    f.scene.Steps(30);
    EXPECT_EQ(f.scene.ragdolls, 1);
    EXPECT_TRUE(f.spikes->activated);
    EXPECT_FALSE(f.spikes->animated);
    EXPECT_FLOAT_EQ(f.SpikeHeight(), f.spikes->maxScale);

    // With the dead flag cleared, a count that stays at 1 is down to the spikes and not to a rider
    // who is dead already.
    f.scene.state.dead = false;
    f.scene.Rider({0, 0.9f, 1.0f}, {0, -2, 0});
    f.scene.Steps(30);
    EXPECT_EQ(f.scene.ragdolls, 1) << "sprung spikes ignore further touches until the next reset";
}

TEST(Spikes, AResetArmsThemAgainAtRestHeightWithTheImpalingVolumeOff) {
    SpikesFixture f;
    f.spikes->Activate();
    // The table below takes the spikes as risen after twenty steps too, so this reset starts from
    // spikes that are fully out.
    f.scene.Steps(20);
    Core::EventManager::Trigger(Core::Events::RESET_OBJECTS);
    EXPECT_FALSE(f.spikes->activated);
    EXPECT_FLOAT_EQ(f.SpikeHeight(), f.spikes->baseScale);
    EXPECT_FALSE(f.spikes->trigger->activeSelf());

    // Activate threw nobody off, so this rider's ragdoll is the first one counted.
    f.scene.Rider({0, 0.9f, 0}, {0, -2, 0});
    f.scene.Steps(30);
    EXPECT_EQ(f.scene.ragdolls, 1) << "armed again, they spring again";
}

TEST(Spikes, SetupStretchesTheImpalingVolumeOverThePlate) {
    SpikesFixture f;
    // The volume is given a wrong depth first, so the match with the target along z must come from
    // the second setup; x has to keep the 0.9 set here.
    f.spikes->triggerCollider->SetSize({0.9f, 0.9f, 1.0f});
    f.spikes->triggerCollider->SetCenter({0.0f, 0.75f, 0.7f});
    Core::EventManager::Trigger(Core::Events::SETUP_OBJECTS);
    EXPECT_FLOAT_EQ(f.spikes->triggerCollider->size().z, f.spikes->target->size().z);
    EXPECT_FLOAT_EQ(f.spikes->triggerCollider->center().z, f.spikes->target->center().z);
    EXPECT_FLOAT_EQ(f.spikes->triggerCollider->size().x, 0.9f);
}

struct Impaling {
    const char* name;
    int layer;
    int stepsAfterSpringing;  // when the body arrives in the volume
    bool impaled;
};
void PrintTo(const Impaling& c, std::ostream* out) { *out << c.name; }

class SpikesImpale : public ::testing::TestWithParam<Impaling> {};

TEST_P(SpikesImpale, OnlyTheRidersBonesAndOnlyWhileTheSpikesRise) {
    const Impaling& row = GetParam();
    SpikesFixture f;
    f.spikes->Activate();
    f.scene.Steps(row.stepsAfterSpringing);
    Engine::Rigidbody& body = f.scene.Ball("Part", row.layer, {0, 0.9f, 0.5f});
    // Without gravity the body stays where it was put for the three steps, instead of dropping
    // onto the plate.
    body.SetUseGravity(false);
    f.scene.Steps(3);
    auto* joint = body.GetComponent<Engine::FixedJoint>();
    EXPECT_EQ(joint != nullptr, row.impaled);
    EXPECT_EQ(f.spikes->pinnedBodies.size(), row.impaled ? 1u : 0u);
    // Rows that expect no joint end here, since the release below needs one.
    if (!joint) return;
    EXPECT_EQ(joint->connectedBody(), f.spikes->target->attachedRigidbody());

    Core::EventManager::Trigger(Core::Events::RESET_OBJECTS);
    // The step leaves time for a deferred destroy to take the component away.
    f.scene.Steps(1);
    EXPECT_EQ(body.GetComponent<Engine::FixedJoint>(), nullptr) << "a reset frees every impaled part";
    EXPECT_TRUE(f.spikes->pinnedBodies.empty());
    EXPECT_TRUE(f.spikes->pinnedConstraintses.empty());
}

// Each later row changes one condition of the first: the layer in two of them, the moment of
// arrival in the last.
INSTANTIATE_TEST_SUITE_P(Parts, SpikesImpale,
                         ::testing::Values(Impaling{"BoneWhileRising", HazardScene::BONE_LAYER, 0, true},
                                           Impaling{"RiderColliderWhileRising", HazardScene::RIDER_LAYER, 0, false},
                                           Impaling{"CrateWhileRising", 0, 0, false},
                                           Impaling{"BoneOnceRisen", HazardScene::BONE_LAYER, 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vantoro::Objects
