#pragma once
// The shapes a template can name, each reading its own parameters. Reading does not build: the
// returned recipe builds, so a cached mesh costs only the reading.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/procedural/shape_fields.h"
#include "engine/render/mesh.h"

namespace Vantoro::Engine::Procedural {

using MeshRecipe = std::function<std::shared_ptr<Mesh>()>;

// Empty for an unknown shape name.
MeshRecipe ReadShape(const std::string& shape, ShapeFields& fields);
std::vector<std::string> ShapeNames();

}  // namespace Vantoro::Engine::Procedural
