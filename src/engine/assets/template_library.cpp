/*
 * Turns JSON nodes into scene objects with components, and keeps loaded documents in a cache by
 * path. Both Instantiate overloads and InstantiateNode end in TemplateLibrary::Build, which makes
 * a TreeBuilder for one run: the builder walks the nodes recursively, creates objects and
 * components, and queues each component's field values. ApplyFields reads that queue only when the
 * walk is over, still with lifecycles suspended; resuming them and ActivateTree come last. The
 * queue holds raw pointers into the JSON, so a document in use must stay alive and unchanged until
 * the run ends.
 */
#include "engine/assets/template_library.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/field_read_context.h"
#include "engine/assets/field_value_parse.h"
#include "engine/assets/template_report_capture.h"
#include "engine/math/rotation.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

// The starting document has depth 0 and the test is "greater than", so 16 nested levels below it
// pass and the 17th is refused.
constexpr int MAX_TEMPLATE_NESTING = 16;
// Deeper object trees are cut off: every walk over a tree recurses, so a hostile file could
// otherwise exhaust the stack.
constexpr int MAX_TREE_DEPTH = 256;

// ReportUnknownKeys warns about names that are not listed, so a key newly read in Build or
// ApplyObjectSettings has to be added here as well.
constexpr std::array<std::string_view, 10> NODE_KEYS = {"name",  "active",     "layer",    "tag",     "position",
                                                        "rotation", "scale", "components", "children", "template"};
constexpr std::array<std::string_view, 3> COMPONENT_KEYS = {"type", "enabled", "fields"};

// One component whose fields wait for the tree to be complete. The fields pointer leads into the
// JSON, while type and path are copies, because the strings they come from can be locals of build
// calls that have returned by the time ApplyFields runs.
struct PendingFields {
    Component* component;
    const FieldSet* declared;
    std::string type;
    const nlohmann::json* fields;
    SceneObject* root;
    std::string path;
};

std::string NodeName(const nlohmann::json& node) {
    auto name = node.find("name");
    return fmt::format("object '{}'", name != node.end() && name->is_string() ? name->get<std::string>() : "Object");
}

// Builds one tree with lifecycles suspended, collecting the fields to apply once it is complete.
class TreeBuilder {
public:
    // `path` names the document being built, so a template that includes itself is caught at once.
    TreeBuilder(Engine& engine, TemplateLibrary& library, const std::string& path)
        : engine_(engine), library_(library), expanding_{path} {}

    // Creates the object for one node and then, depth first, its children. A null root means the
    // node starts a document and becomes the object its references resolve from. Each null return
    // comes before an object is created for the node, so a refused node leaves nothing half-built;
    // the loop over children ignores the null and goes on to the next sibling.
    SceneObject* Build(const nlohmann::json& node, const std::string& path, Transform* parent, Scene* scene,
                       SceneObject* root, int depth, int treeDepth = 0) {
        if (!node.is_object()) {
            Log::Error("TemplateLibrary::Instantiate", "{}: an object node must be a JSON object", path);
            return nullptr;
        }
        if (depth > MAX_TEMPLATE_NESTING) {
            Log::Error("TemplateLibrary::Instantiate", "{}: templates nest deeper than {} levels; cut off", path,
                       MAX_TEMPLATE_NESTING);
            return nullptr;
        }
        if (treeDepth > MAX_TREE_DEPTH) {
            Log::Error("TemplateLibrary::Instantiate", "{}: the object tree is deeper than {} levels; cut off", path,
                       MAX_TREE_DEPTH);
            return nullptr;
        }
        ReportUnknownKeys(node, NODE_KEYS, path, NodeName(node));
        SceneObject* object = nullptr;
        // A template node takes its components and children from the named document; the same keys
        // on the node itself are not read.
        if (auto nested = node.find("template"); nested != node.end() && nested->is_string()) {
            const std::string nestedPath = nested->get<std::string>();
            // A template that includes itself would multiply with every level until the nesting
            // limit: refused at once.
            if (std::find(expanding_.begin(), expanding_.end(), nestedPath) != expanding_.end()) {
                Log::Error("TemplateLibrary::Instantiate", "{}: template \"{}\" includes itself", path, nestedPath);
                return nullptr;
            }
            const nlohmann::json* doc = library_.Find(nestedPath);
            if (!doc) return nullptr;
            // The path stays listed only while its document is being built. A including B
            // including A is therefore refused, while two siblings may both use B, as the first
            // has been popped by then.
            expanding_.push_back(nestedPath);
            // The null root gives the nested template its own starting point for references.
            // treeDepth is passed on unchanged, since the nested root takes this node's place
            // instead of adding a level; only depth grows.
            object = Build(*doc, nestedPath, parent, scene, nullptr, depth + 1, treeDepth);
            expanding_.pop_back();
            if (!object) return nullptr;
        } else {
            auto name = node.find("name");
            object = &engine_.CreateObject(name != node.end() && name->is_string() ? name->get<std::string>() : "Object",
                                           scene);
            if (parent) object->transform().SetParent(parent, false);
            if (!root) root = object;
            BuildComponents(node, path, *object, *root);
            // By reference: components keep pointers to their fields until the tree is complete.
            if (auto children = node.find("children"); children != node.end() && children->is_array())
                for (const auto& child : *children)
                    Build(child, path, &object->transform(), scene, root, depth, treeDepth + 1);
        }
        // For a template node this is a second pass over the same object, as the inner Build has
        // already applied the document's own settings. Keys given here win and missing ones keep
        // the template's value: with layer 8 in the template and only a position here, the layer
        // stays 8.
        ApplyObjectSettings(node, *object, path);
        return object;
    }

    void ApplyFields() {
        // Components are handled in the order they were queued, a node's own before those of its
        // children.
        for (auto& p : pending_) {
            const FieldReadContext context(*p.root, p.path, p.type);
            if (!p.fields->is_object()) {
                context.Report("fields", "expected an object of field values");
                continue;
            }
            p.declared->ReadComponent(*p.component, *p.fields, context);
        }
    }

private:
    void BuildComponents(const nlohmann::json& node, const std::string& path, SceneObject& object, SceneObject& root) {
        auto list = node.find("components");
        if (list == node.end()) return;
        if (!list->is_array()) {
            Log::Error("TemplateLibrary::Instantiate", "{}: '{}' components must be a list", path, object.name());
            return;
        }
        for (const auto& entry : *list) {
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                TemplateReportCapture::Report(fmt::format("{}: object '{}' has a component without a type: {}", path,
                                                          object.name(), FieldParse::Describe(entry)));
                continue;
            }
            const std::string type = entry["type"].get<std::string>();
            const ComponentRegistry& registry = ComponentRegistry::Global();
            // An unknown type costs only this component; the object and its other components are
            // still built.
            if (!registry.Has(type)) {
                TemplateReportCapture::Report(
                    fmt::format("{}: object '{}' skips unknown component '{}'", path, object.name(), type));
                continue;
            }
            Component* c = object.AddComponent(registry.Create(type));
            if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
                if (enabled->is_boolean())
                    c->SetEnabled(enabled->get<bool>());
                else
                    TemplateReportCapture::Report(fmt::format("{}: {}.enabled: {}", path, type,
                                                              FieldParse::WrongType("true or false", *enabled)));
            }
            // Static because pending_ keeps a pointer that is read after this function has
            // returned. A component without a "fields" key is queued with this empty object, so it
            // still goes through ReadComponent.
            static const nlohmann::json empty = nlohmann::json::object();
            auto fields = entry.find("fields");
            ReportUnknownKeys(entry, COMPONENT_KEYS, path, object.name() + " component " + type);
            pending_.push_back({c, registry.Fields(type), type, fields != entry.end() ? &*fields : &empty, &root, path});
        }
    }

    static void ReportUnknownKeys(const nlohmann::json& node, std::span<const std::string_view> known,
                                  const std::string& path, const std::string& where) {
        for (const auto& [key, value] : node.items())
            if (std::find(known.begin(), known.end(), key) == known.end())
                TemplateReportCapture::Report(fmt::format("{}: {}: unknown key '{}'", path, where, key));
    }

    // Read like component fields, so a malformed setting is reported the same way.
    static void ApplyObjectSettings(const nlohmann::json& node, SceneObject& object, const std::string& path) {
        // True only when the key is present and was parsed, so a missing or malformed value leaves
        // the object's current setting alone. It is also why position, rotation and scale can
        // share one variable: a leftover value is never applied.
        const auto read = [&](const char* key, auto& out) {
            const auto it = node.find(key);
            if (it == node.end()) return false;
            const std::string problem = FieldParse::Read(*it, out);
            if (problem.empty()) return true;
            TemplateReportCapture::Report(fmt::format("{}: {}.{}: {}", path, NodeName(node), key, problem));
            return false;
        };
        std::string text;
        if (read("name", text)) object.SetName(text);
        if (read("tag", text)) object.SetTag(text);
        int layer = 0;
        if (read("layer", layer)) object.SetLayer(layer);
        Transform& t = object.transform();
        Vec3 v;
        if (read("position", v)) t.SetLocalPosition(v);
        if (read("rotation", v)) t.SetLocalRotation(QuatFromEuler(v));
        if (read("scale", v)) t.SetLocalScale(v);
        bool active = true;
        if (read("active", active)) object.SetActive(active);
    }

    Engine& engine_;
    TemplateLibrary& library_;
    std::vector<PendingFields> pending_;
    std::vector<std::string> expanding_;  // the nested templates being built, outermost first
};

}  // namespace

TemplateLibrary& TemplateLibrary::Global() {
    static TemplateLibrary library;
    return library;
}

// The pointer stays valid while its entry is cached: growth of the map does not move the document,
// but Clear, or Add on the same path, releases it. A failed load is not cached, so the next call
// asks the asset store again.
const nlohmann::json* TemplateLibrary::Find(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second.get();
    auto doc = AssetStore::LoadJson(path);
    if (!doc) {
        Log::Error("TemplateLibrary::Find", "no template \"{}\"", path);
        return nullptr;
    }
    auto stored = std::make_shared<nlohmann::json>(std::move(*doc));
    cache_[path] = stored;
    return stored.get();
}

void TemplateLibrary::Add(const std::string& path, nlohmann::json document) {
    // Replaces any entry under this path, and later Find calls return it without asking the asset
    // store.
    cache_[path] = std::make_shared<nlohmann::json>(std::move(document));
}

SceneObject* TemplateLibrary::Build(Engine& engine, const nlohmann::json& node, const std::string& sourcePath,
                                    Transform* parent, Scene* scene, const std::optional<Placement>& placement) {
    TreeBuilder builder(engine, *this, sourcePath);
    engine.SuspendLifecycle();
    SceneObject* root = builder.Build(node, sourcePath, parent, scene, nullptr, 0);
    // The placement has to follow the build, because it replaces the position and rotation just
    // read from the root node.
    if (root) {
        // Placed before Awake, so components see where they are.
        if (placement) root->transform().SetPose(placement->position, placement->rotation);
        builder.ApplyFields();
    }
    // Reached with a null root too, so the suspension above is matched on both outcomes. If
    // lifecycles are still suspended afterwards, the tree is not activated here.
    engine.ResumeLifecycle();
    if (root && !engine.lifecycleSuspended()) engine.ActivateTree(*root);
    return root;
}

// The node is read in place and must live until the call returns. sourcePath appears in reports
// and also counts as a document being built, so a node that includes a template of that same path
// is refused.
SceneObject* TemplateLibrary::InstantiateNode(Engine& engine, const nlohmann::json& node, const std::string& sourcePath,
                                              Transform* parent, Scene* scene) {
    return Build(engine, node, sourcePath, parent, scene, std::nullopt);
}

SceneObject* TemplateLibrary::Instantiate(Engine& engine, const std::string& path, Transform* parent, Scene* scene) {
    const nlohmann::json* doc = Find(path);
    return doc ? Build(engine, *doc, path, parent, scene, std::nullopt) : nullptr;
}

SceneObject* TemplateLibrary::Instantiate(Engine& engine, const std::string& path, Vec3 position, Quat rotation,
                                          Transform* parent) {
    const nlohmann::json* doc = Find(path);
    return doc ? Build(engine, *doc, path, parent, nullptr, Placement{position, rotation}) : nullptr;
}

}  // namespace Vantoro::Engine
