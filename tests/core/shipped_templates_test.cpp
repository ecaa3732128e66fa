#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/core_components.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template_library.h"
#include "engine/assets/template_report_capture.h"
#include "engine/scene/engine.h"

namespace Vantoro::Core {
namespace {

// Every JSON asset under every root, as asset paths.
std::set<std::string> AllJsonAssets() {
    std::set<std::string> paths;
    for (const std::string& root : Engine::AssetStore::roots()) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                paths.insert(std::filesystem::relative(entry.path(), root).replace_extension("").generic_string());
    }
    return paths;
}

bool IsScene(const nlohmann::json& doc) { return doc.is_object() && doc.contains("objects"); }

bool IsTemplate(const nlohmann::json& doc) {
    return doc.is_object() && (doc.contains("components") || doc.contains("children") || doc.contains("template"));
}

// Every shipped template and scene loads strictly: no unknown key, no value of the wrong kind,
// nothing out of range. The trees are built without waking, so nothing they do at start runs.
TEST(ShippedTemplates, LoadWithoutASingleReport) {
    RegisterGameComponents(Engine::ComponentRegistry::Global());
    Engine::Engine engine;
    Engine::TemplateLibrary library;
    std::vector<std::string> loaded;
    Engine::TemplateReportCapture capture;
    engine.SuspendLifecycle();
    for (const std::string& path : AllJsonAssets()) {
        const auto doc = Engine::AssetStore::LoadJson(path);
        ASSERT_TRUE(doc.has_value()) << path;
        if (IsScene(*doc)) {
            ASSERT_TRUE((*doc)["objects"].is_array()) << path;
            for (const auto& node : (*doc)["objects"])
                EXPECT_NE(library.InstantiateNode(engine, node, path, nullptr, nullptr), nullptr) << path;
        } else if (IsTemplate(*doc)) {
            EXPECT_NE(library.Instantiate(engine, path), nullptr) << path;
        } else {
            continue;
        }
        loaded.push_back(path);
    }
    engine.ResumeLifecycle();
    EXPECT_TRUE(std::find(loaded.begin(), loaded.end(), "Scenes/MainMenu") != loaded.end())
        << "the walk reaches the shipped scenes";
    EXPECT_TRUE(std::find(loaded.begin(), loaded.end(), "CommonClassesInitializer") != loaded.end());
    for (const std::string& line : capture.lines()) ADD_FAILURE() << line;
}

// Declarations feed template loading and the inspector: a field declared twice would shadow the
// other unseen, and a field without help shows the inspector nothing.
void ExpectSoundDeclarations(const Engine::FieldSet& fields, const std::string& where) {
    std::set<std::string> names;
    for (const auto& field : fields.fields()) {
        EXPECT_TRUE(names.insert(field.name).second) << where << "." << field.name << " is declared twice";
        EXPECT_FALSE(field.help.empty()) << where << "." << field.name << " has no help text";
        if (field.members) ExpectSoundDeclarations(*field.members, where + "." + field.name);
    }
}

TEST(ShippedTemplates, EveryComponentDeclaresEachFieldOnceWithHelp) {
    auto& registry = Engine::ComponentRegistry::Global();
    RegisterGameComponents(registry);
    for (const std::string& type : registry.TypeNames()) ExpectSoundDeclarations(*registry.Fields(type), type);
}

}  // namespace
}  // namespace Vantoro::Core
