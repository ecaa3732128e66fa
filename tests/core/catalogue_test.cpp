// The shipped catalogue and a catalogue made for the tests: lookup rules and every shipped piece.
#include <gtest/gtest.h>

#include "core/asset_provider.h"
#include "core/game_templates_storage.h"
#include "engine/assets/template_library.h"
#include "engine/physics/collider.h"
#include "engine/render/render_component.h"
#include "level_host_scene.h"
#include "objects/level_object_settings.h"

namespace Vantoro::Core {
namespace {
using Testing::LevelHostScene;

nlohmann::json Catalogue(const std::string& name, const std::string& path) {
    return {{"templateCategories",
             {{{"type", "Things"},
               {"templates", {{{"name", ""}, {"templates", {{{"name", name}, {"template", path}}, {{"name", ""}, {"template", "Objects/Props/Barrel"}}}}}}}}}}};
}

// Admin entries are added first, then user, then legacy: the first of a name wins.
TEST(Catalogue, TheFirstEntryOfANameWinsInAdminUserLegacyOrder) {
    LevelHostScene scene;
    Engine::TemplateLibrary::Global().Add(
        "Tests/Catalogue",
        {{"name", "Catalogue"},
         {"components", {{{"type", "GameTemplatesStorage"},
                          {"fields", {{"adminTemplates", {{"ref", "Admin"}, {"component", "GameTemplates"}}},
                                      {"userTemplates", {{"ref", "User"}, {"component", "GameTemplates"}}},
                                      {"legacyTemplates", {{"ref", "Legacy"}, {"component", "GameTemplates"}}}}}}}},
         {"children",
          {{{"name", "Admin"}, {"components", {{{"type", "GameTemplates"}, {"fields", Catalogue("Crate", "Objects/Props/Block1")}}}}},
           {{"name", "User"}, {"components", {{{"type", "GameTemplates"}, {"fields", Catalogue("Crate", "Objects/Props/Crate")}}}}},
           {{"name", "Legacy"}, {"components", {{{"type", "GameTemplates"}, {"fields", Catalogue("Old", "Objects/Props/Log")}}}}}}}});
    auto* root = Engine::TemplateLibrary::Global().Instantiate(scene.engine, "Tests/Catalogue");
    ASSERT_NE(root, nullptr);
    auto* storage = GameTemplatesStorage::Instance();
    ASSERT_EQ(storage, root->GetComponent<GameTemplatesStorage>());
    EXPECT_EQ(storage->GetTemplate("Crate"), "Objects/Props/Block1");
    EXPECT_EQ(storage->GetTemplate("Old"), "Objects/Props/Log");
    // Nameless entries and groups take their template's name.
    EXPECT_EQ(storage->GetTemplate("Barrel"), "Objects/Props/Barrel");
    EXPECT_EQ(storage->GetTemplateCategories().at(0).templates.at(0).name, "Crate");
    EXPECT_EQ(storage->GetTemplate("Nothing"), std::nullopt);
    EXPECT_TRUE(scene.Logged("GameTemplatesStorage::GetTemplate>> no template for key \"Nothing\""));

    // A second catalogue gives way to the first.
    Engine::Ref<Engine::SceneObject> second = Engine::TemplateLibrary::Global().Instantiate(scene.engine, "Tests/Catalogue");
    scene.Frames(1);
    EXPECT_EQ(GameTemplatesStorage::Instance(), storage);
    EXPECT_FALSE(second);
}

// Every shipped piece instantiates without a report, carries its settings, shows something and,
// unless it is only scenery, has a shape to collide with.
TEST(Catalogue, EveryShippedPieceLoadsCleanlyAndHasWhatItNeeds) {
    LevelHostScene scene;
    auto* root = Engine::TemplateLibrary::Global().Instantiate(scene.engine, AssetProvider::TEMPLATES_PATH);
    ASSERT_NE(root, nullptr);
    auto* storage = GameTemplatesStorage::Instance();
    ASSERT_NE(storage, nullptr);
    ASSERT_GE(storage->map().size(), 25u);
    for (const auto& [key, path] : storage->map()) {
        SCOPED_TRACE(key);
        auto* piece = Engine::TemplateLibrary::Global().Instantiate(scene.engine, path);
        ASSERT_NE(piece, nullptr);
        EXPECT_NE(piece->GetComponent<Objects::LevelObjectSettings>(), nullptr);
        EXPECT_NE(piece->GetComponentInChildren<Engine::RenderComponent>(), nullptr);
        // Decorations and the start gate are only seen.
        if (path.find("Decorations/") == std::string::npos && path != "Objects/Start") {
            EXPECT_NE(piece->GetComponentInChildren<Engine::Collider>(), nullptr);
        }
    }
    for (const char* location : {"Desert", "Arctic", "Forest"})
        EXPECT_NE(Engine::TemplateLibrary::Global().Instantiate(scene.engine, std::string("Locations/") + location), nullptr);
    scene.Frames(2);
    EXPECT_TRUE(scene.errors.empty()) << scene.errors.front();
}

}  // namespace
}  // namespace Vantoro::Core
