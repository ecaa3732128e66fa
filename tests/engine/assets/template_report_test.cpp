/*
 * Pins the reports that template loading makes about bad field values, word for word. Probe
 * declares its fields through FieldList, Cases() pairs a bad value with the lines expected, and
 * the parameterized test instantiates a template while a TemplateReportCapture collects what is
 * reported. Further tests check that a rejected value leaves the field's default in place, that
 * captures nest, and that declarations can read a component's values back. The component types
 * must be registered before a template that names them is instantiated.
 */
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/component_fields.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template_library.h"
#include "engine/assets/template_report_capture.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

// Gives the "Stranger" object a component that is not a Probe, for the case where a reference
// finds the wrong type.
class Other : public Component {
public:
    std::string_view TypeName() const override { return "Other"; }
};

struct Spring {
    float stiffness = 1.0f;
};

enum class Pace { Slow, Fast };

// One field of every kind, so each kind's reports are pinned.
class Probe : public Component {
public:
    std::string_view TypeName() const override { return "Probe"; }
    static void DeclareFields(FieldList<Probe>& f) {
        // The range limits what a template may set; a value outside it is reported and dropped,
        // not moved to the nearest limit.
        f.Field("speed", &Probe::speed, "Speed", FieldRange{0.0f, 100.0f});
        f.Field("count", &Probe::count, "Count");
        f.Field("on", &Probe::on, "Switch");
        f.Field("label", &Probe::label, "Label");
        f.Field("offset", &Probe::offset, "Offset");
        f.Field("tint", &Probe::tint, "Tint");
        f.Field("weights", &Probe::weights, "Weights");
        f.Choice("pace", &Probe::pace, {{"Slow", Pace::Slow}, {"Fast", Pace::Fast}}, "Pace");
        // Members of a group are declared against the nested struct, and their reports carry a
        // dotted path such as spring.stiffness.
        f.Group("spring", &Probe::spring, "Spring", [](FieldList<Spring>& g) {
            g.Field("stiffness", &Spring::stiffness, "Stiffness", FieldRange{0.0f, FIELD_MAX});
        });
        f.Field("target", &Probe::target, "Another probe");
    }
    // The initial values matter: later tests expect them wherever a template gives no usable
    // value.
    float speed = 5.0f;
    int count = 2;
    bool on = false;
    std::string label = "none";
    Vec3 offset{0.0f};
    Vec4 tint{1.0f};
    std::vector<float> weights;
    Pace pace = Pace::Slow;
    Spring spring;
    Ref<Probe> target;
};

struct ReportCase {
    const char* name;
    // Goes in as the Probe's "fields" value unchanged, so it may also be something other than an
    // object, as one case needs.
    nlohmann::json fields;
    std::vector<std::string> expected;
    nlohmann::json node = nlohmann::json::object();  // merged into the root node
};
// GoogleTest finds this by argument-dependent lookup and prints the case by name instead of
// dumping the bytes of the struct.
void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

// JSON text has no way to write NaN, so the documents that hold it are built in memory.
const double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

std::vector<ReportCase> Cases() {
    using J = nlohmann::json;
    // The reports begin with the template's path and the component type; the field path and the
    // problem follow.
    const std::string at = "Tests/Probe: Probe.";
    // 1e300 is finite as a double but too large for a float, hence the same report as for NaN.
    // JSON objects keep their keys sorted here, so the case with several problems expects on,
    // pace, sped although it is written the other way round.
    return {
        {"ValidFieldsReportNothing",
         {{"speed", 7}, {"count", 3}, {"on", true}, {"label", "x"}, {"offset", {1, 2, 3}}, {"tint", {1, 0, 0}},
          {"weights", {1, 2}}, {"pace", "Fast"}, {"spring", {{"stiffness", 4}}}, {"target", {{"ref", "Twin"}}}},
         {}},
        {"MisspeltKey", {{"sped", 3}}, {at + "sped: unknown field"}},
        {"MisspeltKeyInGroup", {{"spring", {{"stifness", 2}}}}, {at + "spring.stifness: unknown field"}},
        {"TextForNumber", {{"speed", "fast"}}, {at + "speed: expected a number, got \"fast\""}},
        {"NaN", {{"speed", NOT_A_NUMBER}}, {at + "speed: not a finite number"}},
        {"TooLargeForAFloat", {{"speed", 1e300}}, {at + "speed: not a finite number"}},
        {"NaNInVector", {{"offset", {1.0, NOT_A_NUMBER, 0.0}}}, {at + "offset: not a finite number"}},
        {"NaNInList", {{"weights", {1.0, NOT_A_NUMBER}}}, {at + "weights: the list holds a number that is not finite"}},
        {"AboveRange", {{"speed", 150}}, {at + "speed: 150 is above the maximum 100"}},
        {"BelowRangeInGroup", {{"spring", {{"stiffness", -1}}}}, {at + "spring.stiffness: -1 is below the minimum 0"}},
        {"FractionForWholeNumber", {{"count", 1.5}}, {at + "count: expected a whole number, got 1.5"}},
        {"NumberForSwitch", {{"on", 1}}, {at + "on: expected true or false, got 1"}},
        {"NumberForText", {{"label", 4}}, {at + "label: expected text, got 4"}},
        {"ShortVector", {{"offset", {1, 2}}}, {at + "offset: expected [x, y, z], got [1,2]"}},
        {"TextInColour", {{"tint", {1, 0, "x"}}}, {at + "tint: expected [r, g, b] or [r, g, b, a], got [1,0,\"x\"]"}},
        {"UnknownChoice", {{"pace", "Medium"}}, {at + "pace: 'Medium' is not one of Slow, Fast"}},
        {"NumberForGroup", {{"spring", 3}}, {at + "spring: expected an object, got 3"}},
        {"ReferenceToNothing", {{"target", {{"ref", "Nowhere"}}}}, {at + "target: no object at 'Nowhere'"}},
        {"ReferenceToAnotherType", {{"target", {{"ref", "Stranger"}}}},
         {at + "target: the reference names a component of another type"}},
        {"FieldsNotAnObject", J::array({1, 2}), {at + "fields: expected an object of field values"}},
        {"SeveralProblemsOneLineEach", {{"sped", 1}, {"pace", 2}, {"on", "yes"}},
         {at + "on: expected true or false, got \"yes\"", at + "pace: expected text, got 2", at + "sped: unknown field"}},
        {"MisspeltObjectKey", J::object(), {"Tests/Probe: object 'Root': unknown key 'positon'"}, {{"positon", {0, 1, 0}}}},
        {"WrongObjectSetting", J::object(), {"Tests/Probe: object 'Root'.layer: expected a whole number, got \"8\""},
         {{"layer", "8"}}},
        {"UnknownComponentType", J::object(), {"Tests/Probe: object 'Root' skips unknown component 'Prob'"},
         {{"components", {{{"type", "Prob"}}}}}},
    };
}

class TemplateReports : public testing::TestWithParam<ReportCase> {
protected:
    // The registry is global and this runs before every test, so the same two names are registered
    // repeatedly. The library is a member, so templates do not carry over from one test to the
    // next.
    void SetUp() override {
        ComponentRegistry::Global().Register<Probe>("Probe");
        ComponentRegistry::Global().Register<Other>("Other");
    }
    Engine engine;
    TemplateLibrary library;
};

TEST_P(TemplateReports, EachProblemIsOneLineNamingFileComponentAndKey) {
    // The two children are targets for the reference cases: "Twin" holds a Probe, as the field
    // wants, and "Stranger" holds an Other.
    nlohmann::json root = {{"name", "Root"},
                           {"components", {{{"type", "Probe"}, {"fields", GetParam().fields}}}},
                           {"children",
                            {{{"name", "Twin"}, {"components", {{{"type", "Probe"}}}}},
                             {{"name", "Stranger"}, {"components", {{{"type", "Other"}}}}}}}};
    // A merge patch adds or replaces keys and swaps arrays whole. The case with the unknown type
    // "Prob" therefore loses the Probe component, while an empty object changes nothing.
    root.merge_patch(GetParam().node);
    library.Add("Tests/Probe", root);
    TemplateReportCapture capture;
    ASSERT_NE(library.Instantiate(engine, "Tests/Probe"), nullptr) << "a template with problems still loads";
    // Comparing the whole list means that an extra line fails the test just as a missing one does.
    EXPECT_EQ(capture.lines(), GetParam().expected);
}

// GoogleTest allows only letters, digits and underscores in these names and wants them unique,
// which binds the names chosen in Cases().
INSTANTIATE_TEST_SUITE_P(Templates, TemplateReports, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

// A plain TEST_F on the parameterized fixture: it runs once and must not call GetParam().
TEST_F(TemplateReports, ReportedValuesAreNotUsedAndTheOthersAre) {
    library.Add("Tests/Mixed", {{"name", "Mixed"},
                                {"components",
                                 {{{"type", "Probe"},
                                   {"fields", {{"speed", 500}, {"count", 9}, {"pace", "Medium"}, {"label", "kept"},
                                               {"offset", {1.0, NOT_A_NUMBER, 0.0}}, {"spring", {{"stiffness", 3}}}}}}}}});
    TemplateReportCapture capture;
    SceneObject* object = library.Instantiate(engine, "Tests/Mixed");
    ASSERT_NE(object, nullptr);
    const Probe* probe = object->GetComponent<Probe>();
    EXPECT_EQ(probe->speed, 5.0f);
    EXPECT_EQ(probe->pace, Pace::Slow);
    // One bad element rejects the whole vector, so the valid 1.0 in x is not taken over either.
    EXPECT_EQ(probe->offset, Vec3(0.0f));
    EXPECT_EQ(probe->count, 9);
    EXPECT_EQ(probe->label, "kept");
    EXPECT_EQ(probe->spring.stiffness, 3.0f);
    // One line each for speed, pace and offset.
    EXPECT_EQ(capture.lines().size(), 3u);
}

TEST(TemplateReportCapture, NestedCapturesKeepTheirOwnLinesOnly) {
    TemplateReportCapture outer;
    TemplateReportCapture::Report("first");
    {
        // While it lives, the inner capture takes the reports; when the scope ends, they go to the
        // outer one again.
        TemplateReportCapture inner;
        TemplateReportCapture::Report("second");
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"second"});
    }
    TemplateReportCapture::Report("third");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"first", "third"}));
}

TEST(ComponentFieldDefaults, AFreshComponentShowsItsDefaultsThroughTheDeclarations) {
    FieldList<Probe> fields;
    Probe::DeclareFields(fields);
    Probe fresh;
    // The getters take an untyped pointer, so the cast to Component first settles which address
    // they receive.
    const void* owner = static_cast<const Component*>(&fresh);
    EXPECT_EQ(std::get<float>(fields.Find("speed")->get(owner)), 5.0f);
    EXPECT_EQ(std::get<std::string>(fields.Find("label")->get(owner)), "none");
    // A choice field reads back as the name of its value, not as a number.
    EXPECT_EQ(std::get<std::string>(fields.Find("pace")->get(owner)), "Slow");
    EXPECT_EQ(fields.Find("pace")->choices, (std::vector<std::string>{"Slow", "Fast"}));
    EXPECT_EQ(fields.Find("spring")->members->Find("stiffness")->range->min, 0.0f);
}

}  // namespace
}  // namespace Vantoro::Engine
