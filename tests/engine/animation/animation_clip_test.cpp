/*
 * Checks clip sampling, curve evaluation and the refusal of malformed animation documents, all on
 * plain data without an engine. Clip tests first map a time into the clip with ClipTime and then
 * sample a track, reading the rotation back as one angle. Loaders answer a bad document with an
 * empty optional, which the refusal tests look for.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/animation/animator_controller.h"
#include "engine/math/rotation.h"

namespace Vantoro::Engine {
namespace {

// Turning the up vector about X by an angle a gives y = cos a and z = sin a, so atan2(z, y)
// returns a. This holds for rotations about X alone, within -180 to 180 degrees.
float AngleAboutX(Quat q) {
    const Vec3 up = q * VEC3_UP;
    return glm::degrees(std::atan2(up.z, up.y));
}

// The arm turns 40 degrees per second for 2 s. The keys are listed as 1, 0, 2 on purpose, so that
// loading has to sort them. A failed load yields an empty clip, which the caller's check on the
// track count catches before it indexes.
AnimationClip Swing(bool loop) {
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({
        "name": "Swing", "length": 2, "loop": )" + std::string(loop ? "true" : "false") + R"(,
        "tracks": [{"bone": "Arm", "keys": [[1, [40, 0, 0]], [0, [0, 0, 0]], [2, [80, 0, 0]]]}]})"));
    EXPECT_TRUE(clip.has_value());
    return clip.value_or(AnimationClip{});
}

TEST(AnimationClipTest, SamplesBetweenKeysAndAtTheEnds) {
    struct Case {
        const char* name;
        bool loop;
        float time;
        float degrees;
    };
    // Looping wraps into the 2 s length: 2.5 becomes 0.5, so 20 degrees, and -0.5 becomes 1.5, so
    // 60. Without looping, 3.5 is held at 2, so 80.
    const Case cases[] = {
        {"before the first key holds it", false, -1.0f, 0.0f},
        {"keys read in time order whatever the file order", false, 1.0f, 40.0f},
        {"between keys the rotation is interpolated", false, 0.5f, 20.0f},
        {"a clip that does not loop holds its last pose", false, 3.5f, 80.0f},
        {"a looping clip wraps its time", true, 2.5f, 20.0f},
        {"a looping clip wraps negative times too", true, -0.5f, 60.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AnimationClip clip = Swing(c.loop);
        ASSERT_EQ(clip.tracks.size(), 1u);
        EXPECT_NEAR(AngleAboutX(clip.Sample(clip.tracks[0], clip.ClipTime(c.time))), c.degrees, 1e-3f);
    }
}

TEST(AnimationClipTest, MalformedDocumentsAreRefused) {
    // In order: no name, a negative length, tracks that are not an array, a rotation of two
    // numbers, a track without a bone.
    const char* cases[] = {
        R"({"length": 1, "tracks": []})",
        R"({"name": "A", "length": -1, "tracks": []})",
        R"({"name": "A", "tracks": {}})",
        R"({"name": "A", "tracks": [{"bone": "Arm", "keys": [[0, [1, 2]]]}]})",
        R"({"name": "A", "tracks": [{"keys": []}]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(AnimationClip::FromJson(nlohmann::json::parse(text)).has_value());
    }
}

TEST(AnimatorControllerTest, MalformedControllersAreRefused) {
    // Each text parses as JSON, so the refusal comes from the controller's own checks, among them
    // names that must resolve: a state's clip, the default state and a condition's parameter.
    const char* cases[] = {
        R"([])",
        R"({"layers": []})",
        R"({"layers": [{"name": "Base", "states": []}]})",
        R"({"layers": [{"name": "Base", "states": [{"name": "A", "clip": "Missing"}]}]})",
        R"({"layers": [{"name": "Base", "states": [{"name": "A"}], "defaultState": "B"}]})",
        R"({"layers": [{"name": "Base", "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "x", "mode": "If"}]}]}]})",
        R"({"parameters": [{"name": "x", "type": "Text"}], "layers": [{"name": "Base", "states": [{"name": "A"}]}]})",
        R"({"parameters": [{"name": "x", "type": "Bool"}], "layers": [{"name": "Base", "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "x", "mode": "Maybe"}]}]}]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(text)).has_value());
    }
}

TEST(AnimationCurveTest, ReadsStraightLinesBetweenKeys) {
    const AnimationCurve falling = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    // Keys are given out of time order again. Between 1 and 2 the value falls from 4 to 2, so 1.5
    // reads 3.
    const AnimationCurve bent({{1.0f, 4.0f}, {0.0f, 0.0f}, {2.0f, 2.0f}});
    struct Case {
        const AnimationCurve* curve;
        float time;
        float value;
    };
    const Case cases[] = {{&falling, -1.0f, 1.0f}, {&falling, 0.25f, 0.75f}, {&falling, 5.0f, 0.0f},
                          {&bent, 0.5f, 2.0f},     {&bent, 1.5f, 3.0f},      {&bent, 1.0f, 4.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.curve->Evaluate(c.time), c.value) << "at " << c.time;
    // A curve without keys reads 0 at the time tried here.
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
}

}  // namespace
}  // namespace Vantoro::Engine
