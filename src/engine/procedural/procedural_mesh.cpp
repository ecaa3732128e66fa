#include "engine/procedural/procedural_mesh.h"

#include <algorithm>

#include "engine/assets/template_fields.h"
#include "engine/physics/mesh_collider.h"
#include "engine/platform/log.h"
#include "engine/procedural/color_bands.h"
#include "engine/procedural/procedural_mesh_cache.h"
#include "engine/procedural/shape_fields.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {
namespace {

using Procedural::ColorBands;
using Procedural::ShapeFields;

ColorBands ReadBands(const TemplateFields& fields, ShapeFields& key) {
    ColorBands bands;
    const std::string axis = key.String("bandAxis", "y");
    bands.axis = axis == "x" ? 0 : axis == "z" ? 2 : 1;
    const nlohmann::json* raw = fields.Raw("bands");
    if (!raw) return bands;
    if (!raw->is_array()) {
        Log::Error("ProceduralMesh::ApplyFields", "'bands' should be a list of {{\"upTo\": h, \"color\": [r, g, b, a]}}");
        return bands;
    }
    for (std::size_t i = 0; i < raw->size(); ++i) {
        const std::string name = "bands." + std::to_string(i);
        if (!(*raw)[i].is_object()) {
            Log::Error("ProceduralMesh::ApplyFields", "{} is not an object; band ignored", name);
            continue;
        }
        Procedural::ColorBand band;
        const auto& entry = (*raw)[i];
        if (entry.contains("upTo") && entry["upTo"].is_number()) band.upTo = entry["upTo"].get<float>();
        if (auto c = entry.find("color"); c != entry.end() && c->is_array() && c->size() >= 3) {
            for (std::size_t k = 0; k < std::min<std::size_t>(4, c->size()); ++k)
                if ((*c)[k].is_number()) band.color[static_cast<int>(k)] = (*c)[k].get<float>();
        } else {
            Log::Error("ProceduralMesh::ApplyFields", "{} has no colour [r, g, b, a]", name);
        }
        key.AddToKey(name + ".upTo", band.upTo);
        for (int k = 0; k < 4; ++k) key.AddToKey(name + ".color", band.color[k]);
        bands.bands.push_back(band);
    }
    return bands;
}

}  // namespace

void ProceduralMesh::ApplyFields(const TemplateFields& fields) {
    ShapeFields shapeFields(fields);
    const std::string shape = shapeFields.String("shape", "");
    auto recipe = Procedural::ReadShape(shape, shapeFields);
    if (!recipe) {
        Log::Error("ProceduralMesh::ApplyFields", "'{}': unknown shape '{}'", sceneObject().name(), shape);
        return;
    }
    const ColorBands bands = ReadBands(fields, shapeFields);
    key_ = shapeFields.key();
    mesh_ = Procedural::ProceduralMeshCache::Global().MeshFor(key_, [&] {
        auto mesh = recipe();
        Procedural::ApplyColorBands(*mesh, bands);
        return mesh;
    });
    collider_ = nullptr;
    if (fields.Bool("collider", false)) {
        collider_ = Procedural::ProceduralMeshCache::Global().ColliderFor(key_, *mesh_);
        // Now rather than on waking: the collider builds its shape when it wakes, possibly first.
        auto* collider = GetComponent<MeshCollider>();
        if (!collider) collider = sceneObject().AddComponent<MeshCollider>();
        collider->SetMesh(collider_);
    }
    if (!GetComponent<MeshRenderer>()) sceneObject().AddComponent<MeshRenderer>();
}

void ProceduralMesh::Awake() {
    // On waking, not when the fields arrive: the renderer's own fields, applied in any order, set a
    // primitive first.
    if (auto* renderer = GetComponent<MeshRenderer>(); renderer && mesh_) renderer->SetMesh(mesh_);
}

}  // namespace Vantoro::Engine
