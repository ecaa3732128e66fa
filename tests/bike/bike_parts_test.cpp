// The tuning record read from and written to a live bike, and the visual selection of wheels and
// outfit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bike/bike_params.h"
#include "bike/bike_parts.h"
#include "bike/character_meshes.h"
#include "bike_fixture.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace Vantoro::Gameplay::Bike::Testing {
namespace {

using BikePartsTest = BikeOnFlat;

// Every field is compared with the live part it is read from: torque and limits with the motor,
// masses with the frame, rider and rear fork bodies.
TEST_F(BikePartsTest, ParamsReadFromTheMotorAndBodiesAndWriteBack) {
    BikeMotor& motor = rig.motor();
    BikeParams params = BikeParams::ReadParams(motor);
    EXPECT_FLOAT_EQ(params.maxTorque, motor.maxTorque);
    EXPECT_FLOAT_EQ(params.minAngSpped, motor.minAngSpeed);
    EXPECT_FLOAT_EQ(params.bikeFrameMass, rig.frame().mass());
    EXPECT_FLOAT_EQ(params.characterMass, rig.body("Frame/Character").mass());
    EXPECT_FLOAT_EQ(params.rearForkMass, rig.body("BackFork").mass());

    // These edits touch only the record, a copy, so the bike keeps its old values until
    // WriteParams. The checks after it read the motor and the wheel body, not the record.
    params.maxTorque = 77.0f;
    params.minAngSpped = 3.0f;
    params.showSkidmarks = true;
    params.frontWheelMass = 2.5f;
    params.WriteParams(motor);
    EXPECT_FLOAT_EQ(motor.maxTorque, 77.0f);
    EXPECT_FLOAT_EQ(motor.minAngSpeed, 3.0f);
    EXPECT_TRUE(motor.showSkidmarks);
    EXPECT_FLOAT_EQ(rig.body("WheelFront").mass(), 2.5f);

    // The bike is read afresh and passed through JSON both ways, then compared as JSON. One
    // comparison thus covers each field that is written out, including those left unedited above.
    const BikeParams again = BikeParams::FromJson(BikeParams::ReadParams(motor).ToJson());
    EXPECT_EQ(again.ToJson(), params.ToJson());
}

TEST(BikeParamsJsonTest, MissingAndWronglyTypedFieldsKeepTheirDefaults) {
    // A string where a number belongs counts as missing, so maxTorque stays at 50, while the valid
    // fields beside it are still taken.
    const BikeParams params = BikeParams::FromJson(nlohmann::json{{"maxSpeed", 12.5}, {"maxTorque", "lots"}, {"bicycle", true}});
    EXPECT_FLOAT_EQ(params.maxSpeed, 12.5f);
    EXPECT_FLOAT_EQ(params.maxTorque, 50.0f);
    EXPECT_TRUE(params.bicycle);
    EXPECT_FLOAT_EQ(params.maxLeanVelocity, 180.0f);
    // An array has no named fields to look up; the result is a record of defaults, not an
    // exception.
    EXPECT_FLOAT_EQ(BikeParams::FromJson(nlohmann::json::array()).force, 30.0f);
}

TEST_F(BikePartsTest, WheelChoicePicksTheModelAndAnUnknownChoiceKeepsTheFitted) {
    BikeParts& parts = *bike->GetComponent<BikeParts>();
    ASSERT_EQ(parts.backMeshes.size(), 3u);
    ASSERT_TRUE(parts.backMeshFilter && parts.frontMeshFilter);
    // The order ends on 0, so model 0 is the fitted one when the unknown choice is tried below.
    for (int choice : {2, 1, 0}) {
        parts.UpdateWheelsMeshes(choice);
        EXPECT_EQ(parts.backMeshFilter->mesh(), parts.backMeshes[static_cast<std::size_t>(choice)]) << choice;
        EXPECT_EQ(parts.frontMeshFilter->mesh(), parts.frontMeshes[static_cast<std::size_t>(choice)]) << choice;
    }
    // There are three models, so 7 is past the end of the list and must leave model 0 in place.
    parts.UpdateWheelsMeshes(7);
    EXPECT_EQ(parts.backMeshFilter->mesh(), parts.backMeshes[0]);
}

TEST_F(BikePartsTest, OutfitChoicePutsTheHelmetOn) {
    BikeParts& parts = *bike->GetComponent<BikeParts>();
    ASSERT_TRUE(parts.helmet);
    CharacterMeshes meshes;
    meshes.helmetMeshes = {Engine::Mesh::Sphere(0.1f), Engine::Mesh::Box(Engine::Vec3(0.3f))};
    // Index 1 is chosen so that a call that ignored the choice and took the first helmet would
    // fail.
    parts.UpdateCharacterMeshes(meshes, 1, 0, 0);
    EXPECT_EQ(parts.helmet->mesh(), meshes.helmetMeshes[1]);
    parts.UpdateCharacterMeshes(meshes, -1, 0, 0);
    EXPECT_EQ(parts.helmet->mesh(), meshes.helmetMeshes[1]) << "a damaged choice changes nothing";
}

}  // namespace
}  // namespace Vantoro::Gameplay::Bike::Testing
