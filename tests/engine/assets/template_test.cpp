/*
 * Builds scene objects from JSON templates and checks what arrives: fields, references, poses,
 * nesting and the handling of bad input. The fixture registers one component type and adds three
 * templates to its library; the tests then call Instantiate with the fixture's engine and inspect
 * the returned root through its transform. The component copies a field when it wakes, so a test
 * can tell afterwards whether the fields were filled in before that moment. A template has to be
 * added before it is instantiated, and it can name another template, which is how the nesting and
 * self-inclusion cases arise.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/assets/component_fields.h"
#include "engine/assets/template_library.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template_report_capture.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

// A component whose Awake checks that its fields, including a reference to a child's component,
// were set before it woke.
class Linked : public Component {
public:
    std::string_view TypeName() const override { return "Linked"; }
    // The first argument is the key looked for under "fields" in the JSON. The member's type
    // decides the form of the value: a number for speed, a path plus a component type for target,
    // and a path alone for anchor.
    static void DeclareFields(FieldList<Linked>& f) {
        f.Field("speed", &Linked::speed, "Speed");
        f.Field("target", &Linked::target, "Another Linked");
        f.Field("anchor", &Linked::anchor, "An object");
    }
    void Awake() override { speedAtAwake = speed; }
    float speed = 0.0f;
    // No template here sets a speed of -1, so this value still being present means that Awake has
    // not run.
    float speedAtAwake = -1.0f;
    Linked* target = nullptr;
    SceneObject* anchor = nullptr;
};

class Templates : public ::testing::Test {
protected:
    // The registry is global while the library belongs to one test, so registration is repeated
    // for each test in the process and has to tolerate a name that is already registered.
    void SetUp() override {
        ComponentRegistry::Global().Register<Linked>("Linked");
        library.Add("Tests/Wheel", nlohmann::json::parse(R"({
            "name": "Wheel", "position": [0, 0.3, 0.8],
            "components": [{"type": "Linked", "fields": {"speed": 3}}]
        })"));
        // The root's component refers to Frame and Frame/Front, which lie below it, so these
        // references cannot be resolved until the children have been created. Hidden and Broken
        // cover an inactive node and an unregistered component type.
        library.Add("Tests/Bike", nlohmann::json::parse(R"({
            "name": "Bike", "layer": 8,
            "components": [{"type": "Linked", "fields": {
                "speed": 7, "target": {"ref": "Frame/Front", "component": "Linked"}, "anchor": {"ref": "Frame"}}}],
            "children": [{"name": "Frame", "rotation": [0, 90, 0], "children": [
                {"template": "Tests/Wheel", "name": "Front"},
                {"name": "Hidden", "active": false, "components": [{"type": "Linked", "fields": {"speed": 5}}]},
                {"name": "Broken", "components": [{"type": "NoSuchComponent"}]}
            ]}]
        })"));
        library.Add("Tests/Loop", nlohmann::json::parse(R"({"name": "Loop", "children": [{"template": "Tests/Loop"}]})"));
    }
    void TearDown() override { library.Clear(); }
    Engine engine;
    TemplateLibrary library;
};

TEST_F(Templates, FieldsAndReferencesAreSetBeforeAwake) {
    SceneObject* bike = library.Instantiate(engine, "Tests/Bike", {0, 1, 2}, QUAT_IDENTITY);
    ASSERT_NE(bike, nullptr);
    auto* root = bike->GetComponent<Linked>();
    EXPECT_EQ(root->speedAtAwake, 7.0f);
    ASSERT_NE(root->target, nullptr);
    EXPECT_EQ(root->target->sceneObject().name(), "Front");
    // Front has no fields of its own in Tests/Bike, so the 3 comes from Tests/Wheel; just the name
    // is overridden where the template is placed.
    EXPECT_EQ(root->target->speedAtAwake, 3.0f);
    EXPECT_EQ(root->anchor, &bike->transform().Find("Frame")->sceneObject());
    EXPECT_EQ(bike->layer(), 8);
    EXPECT_NEAR(bike->transform().position().z, 2.0f, 1e-5f);
    // The nested template keeps its own pose under the rotated frame: local z 0.8 -> world +x.
    Vec3 wheel = bike->transform().Find("Frame/Front")->position();
    // The wheel's local offset is (0, 0.3, 0.8). Turning it 90 degrees about y gives (0.8, 0.3,
    // 0), and adding the root's (0, 1, 2) gives x = 0.8 and y = 1.3.
    EXPECT_NEAR(wheel.x, 0.8f, 1e-4f);
    EXPECT_NEAR(wheel.y, 1.3f, 1e-4f);
}

TEST_F(Templates, APartReachesTheObjectItWasPlacedUnderThroughDotDot) {
    // A rider-like part shared by several hosts names its host's objects from above its own root.
    library.Add("Tests/Part", nlohmann::json::parse(R"({
        "name": "Part", "components": [{"type": "Linked", "fields": {
            "target": {"ref": "../Grip", "component": "Linked"}, "anchor": {"ref": ".."}}}]
    })"));
    library.Add("Tests/Host", nlohmann::json::parse(R"({
        "name": "Host", "children": [{"name": "Frame", "children": [
            {"name": "Grip", "components": [{"type": "Linked", "fields": {"speed": 2}}]},
            {"template": "Tests/Part", "name": "Rider"}]}]
    })"));
    // Here the part sits directly under the root. Its ".." still finds a parent, but that parent
    // has no Grip, so one of its two references fails and exactly one report is expected.
    library.Add("Tests/BadHost", nlohmann::json::parse(R"({"name": "BadHost", "children": [{"template": "Tests/Part"}]})"));
    {
        // Each block has its own capture, so a report from one instantiation cannot count towards
        // another.
        TemplateReportCapture reports;
        SceneObject* host = library.Instantiate(engine, "Tests/Host");
        ASSERT_NE(host, nullptr);
        auto* part = host->transform().Find("Frame/Rider")->sceneObject().GetComponent<Linked>();
        ASSERT_NE(part->target, nullptr);
        EXPECT_EQ(part->target->sceneObject().name(), "Grip");
        EXPECT_EQ(part->anchor, &host->transform().Find("Frame")->sceneObject());
        EXPECT_TRUE(reports.lines().empty());
    }
    {
        TemplateReportCapture reports;
        SceneObject* alone = library.Instantiate(engine, "Tests/Part");
        ASSERT_NE(alone, nullptr);
        EXPECT_EQ(alone->GetComponent<Linked>()->target, nullptr);
        EXPECT_TRUE(reports.lines().empty()) << "standing alone it has no host yet: nothing to report";
    }
    {
        TemplateReportCapture reports;
        library.Instantiate(engine, "Tests/BadHost");
        ASSERT_EQ(reports.lines().size(), 1u) << "a host without the object is a mistake";
        EXPECT_NE(reports.lines()[0].find("../Grip"), std::string::npos);
    }
}

TEST_F(Templates, InactiveNodesDoNotAwakeAndUnknownComponentsAreSkipped) {
    SceneObject* bike = library.Instantiate(engine, "Tests/Bike");
    ASSERT_NE(bike, nullptr);
    SceneObject& hidden = bike->transform().Find("Frame/Hidden")->sceneObject();
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_EQ(hidden.GetComponent<Linked>()->speed, 5.0f) << "a child's own fields reach its component";
    // The speed is 5 by now, yet the copy is still -1: fields are applied to a component on an
    // inactive object, but its Awake is held back.
    EXPECT_EQ(hidden.GetComponent<Linked>()->speedAtAwake, -1.0f);
    // The object itself is still built and can be found by path. Its transform is not counted
    // among components(), so skipping the unknown type leaves the list empty.
    EXPECT_TRUE(bike->transform().Find("Frame/Broken")->sceneObject().components().empty());
}

TEST_F(Templates, MissingAndSelfIncludingTemplatesFailCleanly) {
    EXPECT_EQ(library.Instantiate(engine, "Tests/Nothing"), nullptr);
    SceneObject* loop = library.Instantiate(engine, "Tests/Loop");
    ASSERT_NE(loop, nullptr) << "the outer levels still build; the runaway nesting is cut off";
    int depth = 0;
    // Follows the first child down to a leaf, counting the steps below the root. The upper bound
    // leaves the exact cut-off open, so refusing the inner copy straight away, with depth 0,
    // passes as well.
    for (Transform* t = &loop->transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
    EXPECT_LE(depth, 17);
}

// Malformed templates are logged and skipped part by part; none may throw or crash.
struct MalformedTemplate {
    // Becomes part of the test's name through the generator below, so it must be unique and made
    // of letters, digits or underscores.
    const char* name;
    const char* json;
    const char* objectName;  // what the root is called once built
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. It makes a failure show the case name instead of raw bytes.
void PrintTo(const MalformedTemplate& c, std::ostream* out) { *out << c.name; }

class MalformedTemplates : public Templates, public testing::WithParamInterface<MalformedTemplate> {};

TEST_P(MalformedTemplates, BuildWithoutThrowing) {
    library.Add("Tests/Bad", nlohmann::json::parse(GetParam().json));
    SceneObject* root = nullptr;
    ASSERT_NO_THROW(root = library.Instantiate(engine, "Tests/Bad"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), GetParam().objectName);
    // Building without a throw is not enough: a half-configured object must also survive a frame
    // of the engine.
    ASSERT_NO_THROW(engine.Tick(1.0f / 30.0f));
}

// Each row puts a wrong type in a different place. The expected root name stays "A" except in the
// first row, where the name itself is unusable and "Object" takes its place.
INSTANTIATE_TEST_SUITE_P(
    Templates, MalformedTemplates,
    testing::Values(
        MalformedTemplate{"NameNotText", R"({"name": 5})", "Object"},
        MalformedTemplate{"EnabledNotBool", R"({"name": "A", "components": [{"type": "Linked", "enabled": 1}]})", "A"},
        MalformedTemplate{"ReferenceComponentNotText",
                          R"({"name": "A", "components": [{"type": "Linked", "fields": {"target": {"ref": "", "component": 7}}}]})",
                          "A"},
        MalformedTemplate{"FieldsNotObject", R"({"name": "A", "components": [{"type": "Linked", "fields": [1, 2]}]})", "A"},
        MalformedTemplate{"ComponentsNotList", R"({"name": "A", "components": {"type": "Linked"}})", "A"},
        MalformedTemplate{"ComponentTypeNotText", R"({"name": "A", "components": [{"type": 3}, 4, null]})", "A"},
        MalformedTemplate{"ChildrenNotList", R"({"name": "A", "children": {"name": "B"}})", "A"},
        MalformedTemplate{"ChildrenNotObjects", R"({"name": "A", "children": [5, "x", null, []]})", "A"},
        MalformedTemplate{"PoseNotVectors", R"({"name": "A", "position": "x", "rotation": [1, "a", 3], "scale": {}})", "A"},
        MalformedTemplate{"SettingsWrongTypes", R"({"name": "A", "layer": "8", "tag": 5, "active": "no"})", "A"},
        MalformedTemplate{"TemplateNotText", R"({"name": "A", "template": 5})", "A"}),
    [](const testing::TestParamInfo<MalformedTemplate>& info) { return info.param.name; });

TEST_F(Templates, TemplateIncludingItselfSeveralTimesIsRefusedAtOnce) {
    // Each level would triple the tree up to the nesting limit (3^16 objects) if only depth stopped it.
    library.Add("Tests/Fan", nlohmann::json::parse(
                                 R"({"name": "Fan", "children": [{"template": "Tests/Fan"}, {"template": "Tests/Fan"},
                                     {"template": "Tests/Fan"}, {"name": "Blade"}]})"));
    SceneObject* fan = library.Instantiate(engine, "Tests/Fan");
    ASSERT_NE(fan, nullptr);
    // The three self-inclusions are dropped and the plain child is kept, so one bad sibling does
    // not discard the rest.
    ASSERT_EQ(fan->transform().childCount(), 1u);
    EXPECT_EQ(fan->transform().GetChild(0)->sceneObject().name(), "Blade");
}

TEST_F(Templates, VeryDeepObjectTreeIsCutOff) {
    nlohmann::json top = {{"name", "Level"}};
    nlohmann::json* at = &top;
    for (int i = 0; i < 100000; ++i) {
        nlohmann::json& children = (*at)["children"] = nlohmann::json::array();
        children.push_back({{"name", "Level"}});
        // The pointer stays valid because each array gets a single element and is not grown after
        // its address is taken.
        at = &children.back();
    }
    library.Add("Tests/Deep", std::move(top));
    SceneObject* deep = library.Instantiate(engine, "Tests/Deep");
    ASSERT_NE(deep, nullptr);
    int depth = 0;
    for (Transform* t = &deep->transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
    // Plain nested children may go deeper than 16 levels, unlike nested templates, but must still
    // stop well short of the 100000 supplied.
    EXPECT_GT(depth, 16);
    EXPECT_LT(depth, 100000);
    engine.DestroyImmediate(*deep);
}

}  // namespace
}  // namespace Vantoro::Engine
