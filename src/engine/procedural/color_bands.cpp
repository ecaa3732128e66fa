/*
 * Paints each triangle in one colour, chosen by the average of its corners along an axis, and
 * writes the geometry back with the new vertex colours.
 */
#include "engine/procedural/color_bands.h"

#include <algorithm>

namespace Vantoro::Engine::Procedural {

void ApplyColorBands(Mesh& mesh, const ColorBands& bands) {
    if (bands.bands.empty() || mesh.topology() != MeshTopology::Triangles) return;
    const int axis = std::clamp(bands.axis, 0, 2);
    const auto& positions = mesh.positions();
    const auto& indices = mesh.indices();
    std::vector<Vec4> colors(positions.size(), bands.bands.back().color);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const float centre = (positions[indices[i]][axis] + positions[indices[i + 1]][axis] + positions[indices[i + 2]][axis]) / 3.0f;
        // The first match wins, hence the rising order: with limits 1 and 3, a centre at 2 takes
        // the second band and one at 5 the last.
        const auto band = std::find_if(bands.bands.begin(), bands.bands.end(), [centre](const ColorBand& b) { return centre <= b.upTo; });
        const Vec4 color = band == bands.bands.end() ? bands.bands.back().color : band->color;
        for (int k = 0; k < 3; ++k) colors[indices[i + k]] = color;
    }
    mesh.SetGeometry(positions, mesh.normals(), std::move(colors), indices);
}

}  // namespace Vantoro::Engine::Procedural
