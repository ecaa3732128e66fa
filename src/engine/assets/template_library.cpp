#include "engine/assets/template_library.h"

#include <algorithm>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/template_fields.h"
#include "engine/math/rotation.h"
#include "engine/platform/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

constexpr int MAX_TEMPLATE_NESTING = 16;
// Deeper object trees are cut off: every walk over a tree recurses, so a hostile file could
// otherwise exhaust the stack.
constexpr int MAX_TREE_DEPTH = 256;

struct PendingFields {
    Component* component;
    const nlohmann::json* fields;
    SceneObject* root;
    std::string path;
};

Vec3 ReadVec3(const nlohmann::json& node, const char* key, Vec3 fallback) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_array() || it->size() != 3) return fallback;
    for (const auto& v : *it)
        if (!v.is_number()) return fallback;
    return Vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

// Builds one tree with lifecycles suspended, collecting the fields to apply once it is complete.
class TreeBuilder {
public:
    // `path` names the document being built, so a template that includes itself is caught at once.
    TreeBuilder(Engine& engine, TemplateLibrary& library, const std::string& path)
        : engine_(engine), library_(library), expanding_{path} {}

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
        SceneObject* object = nullptr;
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
            expanding_.push_back(nestedPath);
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
        ApplyObjectSettings(node, *object);
        return object;
    }

    void ApplyFields() {
        for (auto& p : pending_) {
            TemplateFields fields(*p.fields, *p.root, p.path);
            p.component->ApplyFields(fields);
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
                Log::Error("TemplateLibrary::Instantiate", "{}: '{}' has a component without a type: {}", path,
                           object.name(), entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
                continue;
            }
            const std::string type = entry["type"].get<std::string>();
            auto component = ComponentRegistry::Global().Create(type);
            if (!component) {
                Log::Error("TemplateLibrary::Instantiate", "{}: '{}' skips unknown component '{}'", path, object.name(), type);
                continue;
            }
            Component* c = object.AddComponent(std::move(component));
            if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
                if (enabled->is_boolean())
                    c->SetEnabled(enabled->get<bool>());
                else
                    Log::Error("TemplateLibrary::Instantiate", "{}: '{}' component '{}': 'enabled' is not true or false",
                               path, object.name(), type);
            }
            static const nlohmann::json empty = nlohmann::json::object();
            auto fields = entry.find("fields");
            pending_.push_back({c, fields != entry.end() ? &*fields : &empty, &root, path});
        }
    }

    static void ApplyObjectSettings(const nlohmann::json& node, SceneObject& object) {
        if (auto name = node.find("name"); name != node.end() && name->is_string()) object.SetName(name->get<std::string>());
        if (auto layer = node.find("layer"); layer != node.end() && layer->is_number_integer()) object.SetLayer(layer->get<int>());
        if (auto tag = node.find("tag"); tag != node.end() && tag->is_string()) object.SetTag(tag->get<std::string>());
        Transform& t = object.transform();
        if (node.contains("position")) t.SetLocalPosition(ReadVec3(node, "position", t.localPosition()));
        if (node.contains("rotation")) t.SetLocalRotation(QuatFromEuler(ReadVec3(node, "rotation", VEC3_ZERO)));
        if (node.contains("scale")) t.SetLocalScale(ReadVec3(node, "scale", t.localScale()));
        if (auto active = node.find("active"); active != node.end() && active->is_boolean()) object.SetActive(active->get<bool>());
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
    cache_[path] = std::make_shared<nlohmann::json>(std::move(document));
}

SceneObject* TemplateLibrary::Build(Engine& engine, const nlohmann::json& node, const std::string& sourcePath,
                                    Transform* parent, Scene* scene, const std::optional<Placement>& placement) {
    TreeBuilder builder(engine, *this, sourcePath);
    engine.SuspendLifecycle();
    SceneObject* root = builder.Build(node, sourcePath, parent, scene, nullptr, 0);
    if (root) {
        // Placed before Awake, so components see where they are.
        if (placement) root->transform().SetPose(placement->position, placement->rotation);
        builder.ApplyFields();
    }
    engine.ResumeLifecycle();
    if (root && !engine.lifecycleSuspended()) engine.ActivateTree(*root);
    return root;
}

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
