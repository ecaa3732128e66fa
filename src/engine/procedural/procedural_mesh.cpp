/*
 * Turns template fields into a mesh in two stages. While fields arrive they are only stored as raw
 * JSON; once the last is in, Build reads the shape, its parameters and the colour bands, forms a
 * key from them and asks the global cache for the mesh and, if wanted, the collider triangles. The
 * collider gets its triangles during Build, whereas the renderer gets the mesh only in Awake.
 */
#include "engine/procedural/procedural_mesh.h"

#include <algorithm>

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

// The keys any shape may read, and the component's own.
constexpr const char* PARAMETERS[] = {
    "shape", "collider", "bandAxis", "bands", "axis", "bevel", "bevelSegments", "capped", "depth", "grooveDepth",
    "height", "holeRadius", "hubRadius", "hubWidth", "innerRadius", "length", "loop", "outerRadius",
    "plateauRadius", "points", "profile", "radius", "roughness", "section", "seed", "segments", "sides", "size",
    "spokeCount", "spokeRadius", "start", "steps", "subdivisions", "sweep", "thickness", "tiers", "trunkHeight",
    "trunkRadius", "tyreRadius", "tyreSides", "up", "width"};

// Reads the bands and also adds them to the key, so that shapes differing only in colour get
// different keys. Malformed input is logged and never stops the build.
ColorBands ReadBands(const nlohmann::json& values, ShapeFields& key) {
    ColorBands bands;
    const std::string axis = key.String("bandAxis", "y");
    // Any value other than "x" or "z" means y.
    bands.axis = axis == "x" ? 0 : axis == "z" ? 2 : 1;
    auto found = values.find("bands");
    if (found == values.end()) return bands;
    const nlohmann::json* raw = &*found;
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
        // Without a limit the band keeps infinity and takes every remaining face, so bands after
        // it are never reached.
        if (entry.contains("upTo") && entry["upTo"].is_number()) band.upTo = entry["upTo"].get<float>();
        if (auto c = entry.find("color"); c != entry.end() && c->is_array() && c->size() >= 3) {
            // Three numbers are enough: alpha, like any channel that is not a number, keeps its
            // default of 1.
            for (std::size_t k = 0; k < std::min<std::size_t>(4, c->size()); ++k)
                if ((*c)[k].is_number()) band.color[static_cast<int>(k)] = (*c)[k].get<float>();
        } else {
            // The band is still added, in the default white.
            Log::Error("ProceduralMesh::ApplyFields", "{} has no colour [r, g, b, a]", name);
        }
        key.AddToKey(name + ".upTo", band.upTo);
        for (int k = 0; k < 4; ++k) key.AddToKey(name + ".color", band.color[k]);
        bands.bands.push_back(band);
    }
    return bands;
}

}  // namespace

void ProceduralMesh::DeclareFields(FieldList<ProceduralMesh>& f) {
    // Starts from an empty object so that values of an earlier application do not linger.
    f.OnBegin([](ProceduralMesh& m) { m.values_ = nlohmann::json::object(); });
    // The lambda keeps only the pointer `name`, which stays valid because it points to a string
    // literal.
    for (const char* name : PARAMETERS)
        f.Custom(name, "a value of the shape's parameter", "A parameter of the generated shape",
                 [name](ProceduralMesh& m, const nlohmann::json& value) {
                     m.values_[name] = value;
                     return std::string();
                 });
    // Building waits for the end because the shape name decides how the other values are read, and
    // they may come before it.
    f.OnEnd([](ProceduralMesh& m) { m.Build(); });
}

void ProceduralMesh::Build() {
    const nlohmann::json& fields = values_;
    ShapeFields shapeFields(values_, sceneObject().name());
    const std::string shape = shapeFields.String("shape", "");
    auto recipe = Procedural::ReadShape(shape, shapeFields);
    if (!recipe) {
        Log::Error("ProceduralMesh::ApplyFields", "'{}': unknown shape '{}'", sceneObject().name(), shape);
        // Leaves the mesh, key and collider of an earlier build in place; on a first build the
        // mesh stays null and Awake skips it.
        return;
    }
    // Must come before the key is taken, because it adds the bands to it.
    const ColorBands bands = ReadBands(fields, shapeFields);
    // Copied before "collider" is read below, so asking for a collider cannot change the key.
    key_ = shapeFields.key();
    mesh_ = Procedural::ProceduralMeshCache::Global().MeshFor(key_, [&] {
        auto mesh = recipe();
        // Coloured inside the builder function, before the mesh is handed to the cache, so a mesh
        // shared under this key is not repainted per object.
        Procedural::ApplyColorBands(*mesh, bands);
        return mesh;
    });
    // Cleared first, so a rebuild without "collider" does not keep reporting the old triangles.
    collider_ = nullptr;
    if (shapeFields.Bool("collider", false)) {
        collider_ = Procedural::ProceduralMeshCache::Global().ColliderFor(key_, *mesh_);
        // Now rather than on waking: the collider builds its shape when it wakes, possibly first.
        auto* collider = GetComponent<MeshCollider>();
        if (!collider) collider = sceneObject().AddComponent<MeshCollider>();
        collider->SetMesh(collider_);
    }
    // Added here, so that Awake finds a renderer to give the mesh to.
    if (!GetComponent<MeshRenderer>()) sceneObject().AddComponent<MeshRenderer>();
}

void ProceduralMesh::Awake() {
    // On waking, not when the fields arrive: the renderer's own fields, applied in any order, set a
    // primitive first.
    if (auto* renderer = GetComponent<MeshRenderer>(); renderer && mesh_) renderer->SetMesh(mesh_);
}

}  // namespace Vantoro::Engine
