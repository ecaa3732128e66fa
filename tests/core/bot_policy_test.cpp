// The play-testing bot's riding rule and its knobs: what it holds for what it reads, and what a
// level author's side file changes.
#include <gtest/gtest.h>

#include <ostream>

#include "support/test_support.h"
#include "core/session/bot_knobs.h"
#include "core/session/bot_policy.h"

namespace Vantoro::Core {
namespace {

// Both wheels touch and the other fields keep their defaults, so a case names just what differs
// from plain riding.
BikeReading OnTheGround(float speed, float pitch = 0.0f) {
    BikeReading r;
    r.speed = speed;
    r.pitch = pitch;
    r.frontGrounded = r.rearGrounded = true;
    return r;
}

struct Situation {
    const char* name;
    BikeReading bike;
    BotControls expected;
};
// GoogleTest finds this by argument lookup and prints the case's name; otherwise it would dump the
// struct's raw bytes.
void PrintTo(const Situation& c, std::ostream* out) { *out << c.name; }

std::vector<Situation> Situations() {
    // Most thresholds are taken from the default knobs, so these cases move along when a default
    // is tuned.
    const BotKnobs k;
    std::vector<Situation> s;
    // The four flags are throttle, brake, lean back and lean forward, in that order.
    s.push_back({"open ground below the target speed: throttle only", OnTheGround(2.0f), {true, false, false, false}});
    s.push_back({"open ground far above the target: brake", OnTheGround(k.targetSpeed * 3.0f), {false, true, false, false}});
    BikeReading rock = OnTheGround(4.0f);
    rock.obstacleAhead = 1.0f;
    s.push_back({"an obstacle close ahead: lift the front with the throttle open", rock, {true, false, true, false}});
    BikeReading lifted = rock;
    // 5 beyond the lift angle plus its dead band, so the lean has to change sides and not merely
    // stop.
    lifted.pitch = k.liftPitch + k.leanDeadBand + 5.0f;
    s.push_back({"lifted past the lift angle: lean forward, keep the throttle", lifted, {true, false, false, true}});
    BikeReading edge = OnTheGround(k.targetSpeed);
    edge.dropAhead = 2.0f;
    s.push_back({"a drop ahead at cruising speed: let go and brake", edge, {false, true, false, false}});
    BikeReading gap = edge;
    // The drop copied from edge is switched off, so the gap alone decides. The speed is the same
    // as in the case before: a drop calls for braking, a gap for throttle.
    gap.dropAhead = -1.0f;
    gap.gapAhead = 2.0f;
    s.push_back({"a gap ahead: keep the speed to clear it", gap, {true, false, false, false}});
    BikeReading noseDown = OnTheGround(5.0f, -40.0f);
    noseDown.frontGrounded = noseDown.rearGrounded = false;
    s.push_back({"nose down in the air: lean back for the landing", noseDown, {true, false, true, false}});
    BikeReading noseUp = noseDown;
    noseUp.pitch = 40.0f;
    s.push_back({"nose up in the air: lean forward", noseUp, {true, false, false, true}});
    BikeReading level = noseDown;
    level.pitch = 5.0f;
    s.push_back({"level in the air: no lean", level, {true, false, false, false}});
    BikeReading perched = OnTheGround(0.2f);
    // Nearly standing still with just the front wheel down, unlike the airborne cases, where both
    // wheels are off.
    perched.rearGrounded = false;
    s.push_back({"perched on a crest on the front wheel: throw the weight forward", perched, {true, false, false, true}});
    BikeReading looping = OnTheGround(3.0f, 60.0f);
    // The angle is 2 inside the dead band and would ask for no lean by itself; the pitch rate of
    // 100 is what makes the bot lean forward.
    BikeReading swinging = OnTheGround(3.0f, k.leanDeadBand - 2.0f);
    swinging.pitchRate = 100.0f;
    s.push_back({"the nose swinging up fast inside the dead band: lean forward to damp it", swinging, {true, false, false, true}});
    s.push_back({"nose far up on the ground: let go of the throttle and lean forward", looping, {false, false, false, true}});
    return s;
}

class BotPolicyRule : public ::testing::TestWithParam<Situation> {};

TEST_P(BotPolicyRule, HoldsTheKeysTheSituationCallsFor) {
    const Situation& s = GetParam();
    const BotControls c = BotPolicy::Decide(s.bike, BotKnobs{});
    // Keys are compared one at a time, so a failure shows which one was held wrongly.
    EXPECT_EQ(c.throttle, s.expected.throttle) << s.name;
    EXPECT_EQ(c.brake, s.expected.brake) << s.name;
    EXPECT_EQ(c.leanBack, s.expected.leanBack) << s.name;
    EXPECT_EQ(c.leanForward, s.expected.leanForward) << s.name;
}

INSTANTIATE_TEST_SUITE_P(Situations, BotPolicyRule, ::testing::ValuesIn(Situations()));

// Knobs that keep the climb and the hop apart, for a BMX-sized wheel: anything standing more than
// 1.08 m above its foot is too tall to roll up.
BotKnobs HopKnobs() {
    // Each climbing knob differs from its hopping twin (speed 5 and 7, lead 0.3 and 0.8, pitch 30
    // and 50), so a case shows which of the two rules was picked.
    BotKnobs k;
    k.climbSpeed = 5.0f;
    k.hopSpeed = 7.0f;
    k.liftLead = 0.3f;
    k.hopLead = 0.8f;
    k.liftPitch = 30.0f;
    k.hopPitch = 50.0f;
    k.liftDeadBand = 6.0f;
    k.hopHeight = 4.0f;
    k.bringOverRise = 3.0f;
    return k;
}

BikeReading BeforeAnObstacle(float height, float distance, float speed, float pitch = 0.0f) {
    BikeReading r = OnTheGround(speed, pitch);
    r.wheelRadius = 0.27f;
    r.obstacleAhead = distance;
    r.obstacleHeight = height;
    return r;
}

// On either side of the 1.08 m limit, which is hopHeight times the wheel radius, 4 * 0.27: the
// rock must be hopped, the crate can be climbed.
constexpr float ROCK = 1.4f, CRATE = 0.8f;

std::vector<Situation> HopSituations() {
    std::vector<Situation> s;
    // 6 m/s lies between the two speeds: below the hop's 7, so the throttle stays open, but above
    // the climb's 5, so for the crate it is let go without braking.
    s.push_back({"a rock 6 m ahead at 6 m/s: carry the hop speed", BeforeAnObstacle(ROCK, 6.0f, 6.0f), {true, false, false, false}});
    s.push_back({"a crate 6 m ahead at 6 m/s: slow to the climbing speed", BeforeAnObstacle(CRATE, 6.0f, 6.0f), {false, false, false, false}});
    s.push_back({"a rock just ahead: pull the front up with the throttle open", BeforeAnObstacle(ROCK, 0.5f, 7.0f), {true, false, true, false}});
    // At a pitch of 40 the hop is still more than the dead band of 6 short of its 50, so the pull
    // goes on. For the crate the same angle is past the climb's 30 and the pull has stopped,
    // though it is not yet far enough over to lean forward.
    s.push_back({"a rock just ahead, the front past the climbing lift: keep pulling to the hop angle",
                 BeforeAnObstacle(ROCK, 0.5f, 7.0f, 40.0f), {true, false, true, false}});
    s.push_back({"a crate just ahead, the front at the same angle: lifted enough",
                 BeforeAnObstacle(CRATE, 0.5f, 7.0f, 40.0f), {true, false, false, false}});
    s.push_back({"a rock just ahead, the front far past the hop angle: lean forward",
                 BeforeAnObstacle(ROCK, 0.5f, 7.0f, 70.0f), {true, false, false, true}});
    // The numbers fit a lead in seconds times the speed: at 5 m/s the hop starts within 0.8 * 5 =
    // 4 m and the climb within 0.3 * 5 = 1.5 m, so at 3 m the rock is pulled for and the crate is
    // not.
    s.push_back({"a rock 3 m ahead at 5 m/s: the longer hop lead has begun the pull",
                 BeforeAnObstacle(ROCK, 3.0f, 5.0f), {true, false, true, false}});
    s.push_back({"a crate 3 m ahead at 5 m/s: not lifted yet", BeforeAnObstacle(CRATE, 3.0f, 5.0f), {false, false, false, false}});
    BikeReading up = OnTheGround(1.0f, 30.0f);
    up.wheelRadius = 0.27f;
    // A rise of 1.0 is about 3.7 wheel radii, over the 3 set in bringOverRise; the 0.6 of the ramp
    // case below is about 2.2.
    up.frontRaised = 1.0f;
    s.push_back({"the front up on a rock, the rear below it: lean forward and drive the rear over", up, {true, false, false, true}});
    BikeReading ramp = up;
    ramp.frontRaised = 0.6f;
    ramp.groundSlope = 30.0f;
    s.push_back({"both wheels on a steep ramp: ridden as a ramp, no throw forward", ramp, {true, false, false, false}});
    BikeReading flying = up;
    flying.frontGrounded = flying.rearGrounded = false;
    // Pitch 30 over a slope of 25 leaves a difference of 5, as small as in the level case of the
    // first table, so no lean is expected although the nose points well up.
    flying.groundSlope = 25.0f;
    s.push_back({"in the air above a rock: levelled for the landing instead", flying, {true, false, false, false}});
    return s;
}

class BotHopRule : public ::testing::TestWithParam<Situation> {};

TEST_P(BotHopRule, PicksClimbingOrHoppingFromTheObstacleAgainstTheWheel) {
    const Situation& s = GetParam();
    // Compares the controls as a whole; the case name in the message tells which situation failed.
    EXPECT_EQ(BotPolicy::Decide(s.bike, HopKnobs()), s.expected) << s.name;
}

INSTANTIATE_TEST_SUITE_P(Situations, BotHopRule, ::testing::ValuesIn(HopSituations()));

TEST(BotKnobs, ASideFileSetsKnobsAndABikeSectionOverridesThemForThatBikeOnly) {
    Engine::Testing::ScratchDirectory dir;
    // The side file shares the level's base name: level.lvl is looked up as level.bot.json. It
    // mixes good values with one out of range, one of the wrong type and one bike section that is
    // not an object.
    Engine::Testing::WriteText(dir.File("level.bot.json"),
                               R"({ "targetSpeed": 6, "liftPitch": 200, "climbSpeed": "fast",
                                    "bikes": { "BmxBike": { "targetSpeed": 4, "hopPitch": 50 }, "TrialBike": 3 } })");
    const BotKnobs plain = BotKnobs::ForLevel(dir.File("level.lvl"));
    EXPECT_EQ(plain.targetSpeed, 6.0f);
    EXPECT_EQ(plain.liftPitch, 80.0f) << "out of range values are clamped";
    EXPECT_EQ(plain.climbSpeed, BotKnobs{}.climbSpeed) << "a knob that is not a number keeps its default";
    // The bike's own section wins over the top level, 4 over 6, while the plain lookup above keeps
    // 6.
    EXPECT_EQ(BotKnobs::ForLevel(dir.File("level.lvl"), "BmxBike").targetSpeed, 4.0f);
    EXPECT_EQ(BotKnobs::ForLevel(dir.File("level.lvl"), "BmxBike").hopPitch, 50.0f);
    // hopPitch is set for BmxBike alone, so without a bike name the default must remain.
    EXPECT_EQ(plain.hopPitch, BotKnobs{}.hopPitch);
    EXPECT_EQ(BotKnobs::ForLevel(dir.File("level.lvl"), "Bikes/BmxBike").targetSpeed, 4.0f)
        << "a bike named by its template path gets its own section";
    EXPECT_EQ(BotKnobs::ForLevel(dir.File("level.lvl"), "TrialBike").targetSpeed, 6.0f) << "a malformed section is ignored";
    EXPECT_EQ(BotKnobs::ForLevel(dir.File("level.lvl"), "DirtBike").targetSpeed, 6.0f);
}

TEST(BotKnobs, AMissingOrBrokenSideFileKeepsTheDefaults) {
    Engine::Testing::ScratchDirectory dir;
    EXPECT_EQ(BotKnobs::ForLevel(dir.File("none.lvl")).targetSpeed, BotKnobs{}.targetSpeed);
    // Text that does not parse is treated like a missing file: defaults come back and no error
    // reaches the caller, even when a bike is named.
    Engine::Testing::WriteText(dir.File("broken.bot.json"), "{ not json");
    EXPECT_EQ(BotKnobs::ForLevel(dir.File("broken.lvl"), "BmxBike").timeLimit, BotKnobs{}.timeLimit);
}

}  // namespace
}  // namespace Vantoro::Core
