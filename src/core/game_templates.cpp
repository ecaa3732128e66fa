/*
 * Turns the catalogue's JSON into nested categories, groups and entries when the
 * templateCategories field is read. The field's handler walks the categories, ParseGroup builds
 * each group and ParseEntry each entry. Missing names are filled in from the template library or
 * the asset path.
 */
#include "core/game_templates.h"

#include "engine/assets/template_library.h"
#include "engine/platform/log.h"

namespace Vantoro::Core {
using Engine::Log;
using Json = nlohmann::json;

namespace {
constexpr const char* WHERE = "GameTemplates::ReadCategories";

// A missing key and a value that is not a string both give an empty string, which the callers
// treat as not set.
std::string Text(const Json& node, const char* key) {
    const auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The name of a template's root object, else the last part of its path.
std::string TemplateName(const std::string& path) {
    if (const Json* document = Engine::TemplateLibrary::Global().Find(path);
        document && document->is_object() && document->contains("name") && (*document)["name"].is_string())
        return (*document)["name"].get<std::string>();
    // For "Objects/Surfaces/Ramp20" the last slash is at index 16, so the name is the text from 17
    // on, "Ramp20".
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A missing key gives null silently, while a value of the wrong type is also logged. The pointer
// refers into node, so it must not outlive it.
const Json* List(const Json& node, const char* key, const std::string& owner) {
    const auto it = node.find(key);
    if (it == node.end()) return nullptr;
    if (it->is_array()) return &*it;
    Log::Error(WHERE, "{}: \"{}\" must be a list", owner, key);
    return nullptr;
}

GameTemplate ParseEntry(const Json& node) {
    // The values follow the member order of GameTemplate. All four are strings, so a swap would
    // still compile.
    GameTemplate entry{Text(node, "name"), Text(node, "template"), Text(node, "preview"), Text(node, "descriptionText")};
    if (entry.name.empty()) entry.name = TemplateName(entry.templatePath);
    return entry;
}

GameTemplateGroup ParseGroup(const Json& node) {
    GameTemplateGroup group;
    group.name = Text(node, "name");
    group.descriptionText = Text(node, "descriptionText");
    // A missing or wrongly typed value leaves the struct's default: user true, preview 0.
    if (node.contains("user") && node["user"].is_boolean()) group.user = node["user"].get<bool>();
    if (node.contains("preview") && node["preview"].is_number_integer()) group.preview = node["preview"].get<int>();
    if (const Json* entries = List(node, "templates", "group " + group.name))
        for (const auto& e : *entries)
            if (e.is_object()) group.templates.push_back(ParseEntry(e));
    // Uses the first entry's template path, not its name, so a name written on that entry does not
    // pass to the group.
    if (group.name.empty() && !group.templates.empty()) group.name = TemplateName(group.templates.front().templatePath);
    return group;
}
}  // namespace

void GameTemplates::DeclareFields(Engine::FieldList<GameTemplates>& f) {
    f.Custom("templateCategories", "a list of {\"type\", \"templates\": [groups]}", "The catalogue's categories",
             [](GameTemplates& catalogue, const Json& categories) -> std::string {
                 if (!categories.is_array()) return "must be a list of categories";
                 // Reading the field again replaces the earlier catalogue instead of adding to it.
                 catalogue.templateCategories.clear();
                 for (const auto& node : categories) {
                     if (!node.is_object()) return "every category must be an object";
                     GameTemplateCategory category{Text(node, "type"), {}};
                     if (const Json* groups = List(node, "templates", "category " + category.type))
                         for (const auto& g : *groups)
                             if (g.is_object()) category.templates.push_back(ParseGroup(g));
                     catalogue.templateCategories.push_back(std::move(category));
                 }
                 // An empty string reports success; the returns above carry the error text.
                 return {};
             });
}

}  // namespace Vantoro::Core
