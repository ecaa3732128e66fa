#pragma once
// Lays every template of the catalogue out in a labelled grid in front of the scene's camera, so
// the whole catalogue can be seen in one picture (`vantoro --scene Catalogue --screenshot ...`).
// Each piece is scaled to fit its cell; a flat plate behind it marks the cell.
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_fields.h"
#include "engine/math/math_types.h"
#include "engine/scene/component.h"

namespace Vantoro::Core {

class CatalogueSheet : public Engine::Component {
public:
    struct Cell {
        std::string key;
        std::string templatePath;
        // Viewport rectangle of the cell's picture area, (0, 0) bottom-left to (1, 1) top-right.
        Engine::Vec2 viewportMin{0.0f};
        Engine::Vec2 viewportMax{0.0f};
    };

    std::string_view TypeName() const override { return "CatalogueSheet"; }
    static void DeclareFields(Engine::FieldList<CatalogueSheet>& f);

    const std::vector<Cell>& cells() const { return cells_; }

    int columns = 7;
    float cellWidth = 6.0f;
    float cellHeight = 5.0f;
    Engine::Vec4 plateColor{0.93f, 0.9f, 0.84f, 1.0f};
    Engine::Vec4 labelColor{0.18f, 0.16f, 0.14f, 1.0f};

protected:
    void Start() override;

private:
    std::vector<std::pair<std::string, std::string>> Entries() const;
    void PlaceEntry(const std::string& path, Engine::Vec3 centre);
    void FitCamera(int rows);
    void AddLabels();

    std::vector<Cell> cells_;
    std::vector<Engine::Vec3> centres_;
};

}  // namespace Vantoro::Core
