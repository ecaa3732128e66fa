/*
 * Lays out every distinct catalogue piece on a grid in the y-z plane, as a contact sheet seen by
 * an orthographic camera. `Start` gathers the entries, places a plate and a scaled piece per cell,
 * then frames the grid and adds the labels. `cells_` and `centres_` grow together and share an
 * index, which the camera and label passes depend on. Labels are placed through the camera's
 * projection, so the camera has to be fitted before they are made.
 */
#include "core/catalogue_sheet.h"

#include <algorithm>
#include <set>

#include "core/asset_provider.h"
#include "core/game_templates_storage.h"
#include "engine/assets/template_library.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"

namespace Vantoro::Core {
using Json = nlohmann::json;

namespace {
// The piece fills this much of its cell; the rest is margin and the label strip.
constexpr float FILL = 0.72f;
constexpr float LABEL_STRIP = 0.18f;
// Behind means towards -x here, because the camera stands at x = 40 and looks back along the x
// axis.
constexpr float PLATE_DEPTH = -4.0f;
const Engine::Vec2 REFERENCE_SIZE{1280.0f, 720.0f};
const Engine::Vec3 VIEW_ANGLES{10.0f, -35.0f, 0.0f};

Json ColorJson(Engine::Vec4 c) { return Json::array({c.r, c.g, c.b, c.a}); }
}  // namespace

void CatalogueSheet::DeclareFields(Engine::FieldList<CatalogueSheet>& f) {
    f.Field("columns", &CatalogueSheet::columns, "Cells per row", Engine::FieldRange{1.0f, 64.0f});
    f.Field("cellWidth", &CatalogueSheet::cellWidth, "Width of a cell, metres", Engine::FieldRange{0.1f, Engine::FIELD_MAX});
    f.Field("cellHeight", &CatalogueSheet::cellHeight, "Height of a cell, metres", Engine::FieldRange{0.1f, Engine::FIELD_MAX});
    f.Field("plateColor", &CatalogueSheet::plateColor, "Colour of the plate behind each piece");
    f.Field("labelColor", &CatalogueSheet::labelColor, "Colour of the labels");
}

// Duplicates are judged by template path, not by name, so the first name met for a path becomes
// its label.
std::vector<std::pair<std::string, std::string>> CatalogueSheet::Entries() const {
    std::vector<std::pair<std::string, std::string>> entries;
    const GameTemplatesStorage* storage = GameTemplatesStorage::Instance();
    if (!storage) return entries;
    std::set<std::string> seen;
    // The palette's own order first, then what only the admin catalogue holds; a legacy key is
    // another name for a piece already shown.
    for (const auto* categories : {&storage->GetTemplateCategories(), &storage->admin()})
        for (const auto& category : *categories)
            for (const auto& group : category.templates)
                for (const auto& entry : group.templates)
                    if (seen.insert(entry.templatePath).second) entries.emplace_back(entry.name, entry.templatePath);
    return entries;
}

void CatalogueSheet::Start() {
    // Instantiating the catalogue template is meant to bring up the storage; `Entries` asks for
    // the instance again and returns an empty list if there still is none.
    if (!GameTemplatesStorage::Instance()) Engine::TemplateLibrary::Global().Instantiate(engine(), AssetProvider::TEMPLATES_PATH);
    const auto entries = Entries();
    if (entries.empty()) {
        Engine::Log::Error("CatalogueSheet::Start", "the catalogue is empty or missing");
        return;
    }
    // Rounds up: 10 entries in 4 columns give (10 + 3) / 4 = 3 rows. `columns` must be at least 1,
    // as its field range asks.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // Rows run down -y and columns along +z. With 4 columns, entry 5 is column 1, row 1,
        // centred 1.5 cell heights down and 1.5 cell widths along.
        const Engine::Vec3 centre(0.0f, -(static_cast<float>(row) + 0.5f) * cellHeight, (static_cast<float>(column) + 0.5f) * cellWidth);
        PlaceEntry(entries[i].second, centre);
        // Recorded even when the piece could not be placed, so its cell still gets a label. The
        // two empty corners are filled in by `FitCamera`.
        cells_.push_back({entries[i].first, entries[i].second, {}, {}});
        centres_.push_back(centre);
    }
    FitCamera(rows);
    AddLabels();
}

void CatalogueSheet::PlaceEntry(const std::string& path, Engine::Vec3 centre) {
    Engine::SceneObject& plate = engine().CreateChild("Plate", transform());
    plate.transform().SetPosition(centre + Engine::Vec3(PLATE_DEPTH, 0.0f, 0.0f));
    auto* plateRenderer = plate.AddComponent<Engine::MeshRenderer>();
    plateRenderer->SetMesh(Engine::Mesh::Box({0.1f, cellHeight * 0.94f, cellWidth * 0.94f}));
    auto plateMaterial = Engine::Material::Create(plateColor, Engine::ShadingMode::Unlit);
    plateRenderer->SetSharedMaterial(plateMaterial);

    Engine::SceneObject* piece = Engine::TemplateLibrary::Global().Instantiate(engine(), path, &transform());
    if (!piece) return;
    // Three-quarter view: the side alone hides the depth of every piece.
    piece->transform().SetEulerAngles(VIEW_ANGLES);
    std::vector<Engine::RenderComponent*> renderers;
    piece->GetComponentsInChildren(renderers);
    if (renderers.empty()) return;
    // Starts from a real renderer's box, since a default box could pull a point into the union
    // that belongs to no part. The piece is already turned, so the size is that of the view shown.
    Engine::Bounds bounds = renderers.front()->WorldBounds();
    for (auto* r : renderers) {
        const Engine::Bounds b = r->WorldBounds();
        bounds.min = glm::min(bounds.min, b.min);
        bounds.max = glm::max(bounds.max, b.max);
    }
    const Engine::Vec3 size = bounds.max - bounds.min;
    const float picture = cellHeight * (1.0f - LABEL_STRIP);
    // The tighter direction wins. In a 2 by 2 cell, a piece 4 wide and 1 tall allows 2 * 0.72 / 4
    // = 0.36 across and 1.64 * 0.72 / 1 = 1.18 up, so it is scaled by 0.36. The small floor avoids
    // dividing by zero for a flat piece.
    const float scale = std::min(cellWidth * FILL / std::max(size.z, 1e-3f), picture * FILL / std::max(size.y, 1e-3f));
    piece->transform().SetLocalScale(Engine::Vec3(scale));
    // Centre the piece in the picture area above the label strip.
    const Engine::Vec3 boundsCentre = (bounds.min + bounds.max) * 0.5f;
    const Engine::Vec3 pictureCentre = centre + Engine::Vec3(0.0f, cellHeight * LABEL_STRIP * 0.5f, 0.0f);
    // Scaling moves the bounds' centre in proportion to its distance from the piece's origin, so
    // the scaled centre is subtracted. This counts on bounds measured with the piece at the world
    // origin and at scale 1.
    piece->transform().SetPosition(pictureCentre - boundsCentre * scale);
}

void CatalogueSheet::FitCamera(int rows) {
    Engine::Camera* camera = Engine::Camera::Main(engine());
    if (!camera) return;
    const float width = static_cast<float>(columns) * cellWidth;
    const float height = static_cast<float>(rows) * cellHeight;
    camera->orthographic = true;
    // The orthographic size is half the visible height, so the width is divided by the aspect
    // first. A grid 16 wide and 6 high at 16:9 needs max(3, 4.5), and the 2 percent margin makes
    // it 4.59.
    camera->orthographicSize = std::max(height * 0.5f, width * 0.5f / camera->aspect()) * 1.02f;
    camera->transform().SetPosition({40.0f, -height * 0.5f, width * 0.5f});
    camera->transform().SetEulerAngles({0.0f, -90.0f, 0.0f});
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const Engine::Vec3 c = centres_[i];
        // The lower corner starts at the top of the label strip, 0.32 of a cell height below the
        // centre, so the stored rectangle covers the picture without its label.
        const Engine::Vec3 low = camera->WorldToViewportPoint(c + Engine::Vec3(0.0f, -cellHeight * (0.5f - LABEL_STRIP), -cellWidth * 0.45f));
        const Engine::Vec3 high = camera->WorldToViewportPoint(c + Engine::Vec3(0.0f, cellHeight * 0.45f, cellWidth * 0.45f));
        cells_[i].viewportMin = {low.x, low.y};
        cells_[i].viewportMax = {high.x, high.y};
    }
}

void CatalogueSheet::AddLabels() {
    Engine::Camera* camera = Engine::Camera::Main(engine());
    if (!camera) return;
    Json labels = Json::array();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const Engine::Vec3 at = camera->WorldToViewportPoint(centres_[i] + Engine::Vec3(0.0f, -cellHeight * 0.46f, 0.0f));
        // A long name shrinks to stay inside its cell instead of running into the next one.
        const float fontSize = std::min(15.0f, 150.0f / static_cast<float>(std::max<std::size_t>(1, cells_[i].key.size())));
        // Viewport fractions become canvas units: (0.5, 0.25) lands at (640, 180), measured from
        // the bottom left because both anchors are zero. Names up to 10 characters keep size 15;
        // 20 characters get 7.5.
        labels.push_back({{"name", cells_[i].key},
                          {"components",
                           {{{"type", "RectTransform"},
                             {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0.5, 0}},
                                         {"anchoredPosition", {at.x * REFERENCE_SIZE.x, at.y * REFERENCE_SIZE.y}},
                                         {"sizeDelta", {REFERENCE_SIZE.x / static_cast<float>(columns), 22}}}}},
                            {{"type", "Text"}, {"fields", {{"text", cells_[i].key}, {"fontSize", fontSize}, {"color", ColorJson(labelColor)}}}}}}});
    }
    const Json canvas = {{"name", "Labels"},
                         {"components", {{{"type", "Canvas"}, {"fields", {{"scaleMode", "scaleWithScreenSize"}, {"referenceResolution", {REFERENCE_SIZE.x, REFERENCE_SIZE.y}}}}}}},
                         {"children", labels}};
    // Built as a node in memory and parented to the sheet, so the labels need no template file of
    // their own.
    Engine::TemplateLibrary::Global().InstantiateNode(engine(), canvas, "CatalogueSheet", &transform(), nullptr);
}

}  // namespace Vantoro::Core
