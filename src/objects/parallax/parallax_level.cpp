/*
 * Reads background layers from template data, collects their pieces and repositions them around
 * the camera each frame. ReadLayers fills the layer values, Start seeds the generator and has
 * Prepare find and lay out the pieces, and LateUpdate then hands each layer to the update for its
 * type. All layers share one random generator, so their order and the number of draws each makes
 * affect the layout of those after them. Pieces hung under the camera leave this object's
 * hierarchy, so enabling, disabling and destroying handle them separately.
 */
#include "objects/parallax/parallax_level.h"

#include <cmath>
#include <utility>

#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/util/list_functions.h"

namespace Vantoro::Objects {

using Engine::Vec3;

namespace {

const std::vector<std::pair<std::string, ParallaxDir>> DIRS{{"X", ParallaxDir::X}, {"Y", ParallaxDir::Y}, {"Z", ParallaxDir::Z}};
const std::vector<std::pair<std::string, GroundLayer::Type>> TYPES{
    {"Block", GroundLayer::Type::Block}, {"Static", GroundLayer::Type::Static}, {"Animated", GroundLayer::Type::Animated}};

// Matches the text exactly, including case, and returns an empty string on success. `out` changes
// only on a match; otherwise the problem is built from the collected names.
template <class E>
std::string ReadChoice(const nlohmann::json& value, const std::vector<std::pair<std::string, E>>& options, E& out) {
    std::string text;
    if (std::string problem = Engine::FieldParse::Read(value, text); !problem.empty()) return problem;
    std::vector<std::string> names;
    for (const auto& [name, option] : options) {
        if (name == text) return out = option, std::string{};
        names.push_back(name);
    }
    return Engine::FieldParse::ChoiceProblem(text, names);
}

// Reads one layer's keys; the first problem names its key.
std::string ReadLayer(const nlohmann::json& entry, GroundLayer& layer) {
    if (!entry.is_object()) return "a layer should be an object";
    for (const auto& [key, value] : entry.items()) {
        std::string problem;
        if (key == "name") problem = Engine::FieldParse::Read(value, layer.name);
        else if (key == "type") problem = ReadChoice(value, TYPES, layer.type);
        else if (key == "blockWidth") problem = Engine::FieldParse::Read(value, layer.blockWidth);
        else if (key == "offset") problem = Engine::FieldParse::Read(value, layer.offset);
        else if (key == "copyPosition") problem = Engine::FieldParse::Read(value, layer.copyPosition);
        else if (key == "randomOrder") problem = Engine::FieldParse::Read(value, layer.randomOrder);
        else if (key == "groundBlock") problem = Engine::FieldParse::Read(value, layer.groundBlockPath);
        else if (key == "visibleLimit") problem = Engine::FieldParse::Read(value, layer.visibleLimit);
        else if (key == "randomOffset") problem = Engine::FieldParse::Read(value, layer.randomOffset);
        else if (key == "offsetRange") problem = Engine::FieldParse::Read(value, layer.offsetRange);
        else if (key == "animMoveDirection") problem = ReadChoice(value, DIRS, layer.animMoveDirection);
        else if (key == "moveSpeed") problem = Engine::FieldParse::Read(value, layer.moveSpeed);
        else problem = "no such key";
        if (!problem.empty()) return "layer '" + layer.name + "', \"" + key + "\": " + problem;
    }
    // Checked after the loop because the keys can come in any order. The block arithmetic divides
    // by blockWidth, and the negated comparison turns away NaN as well as 0.
    if (layer.type == GroundLayer::Type::Block && !(layer.blockWidth > 0.0f))
        return "layer '" + layer.name + "': a Block layer needs a blockWidth above 0";
    if (!(layer.visibleLimit >= 0.0f)) return "layer '" + layer.name + "': visibleLimit should be 0 or more";
    return {};
}

}  // namespace

void ParallaxLevel::DeclareFields(Engine::FieldList<ParallaxLevel>& f) {
    f.Choice("direction", &ParallaxLevel::direction, DIRS, "Axis the camera travels along");
    // The seed passes through int, so the range ends at the largest int value.
    f.Field<int>("seed", [](const ParallaxLevel& p) { return static_cast<int>(p.seed_); },
                 [](ParallaxLevel& p, int v) { p.seed_ = static_cast<std::uint32_t>(v); },
                 "Seed of the shuffles and random offsets", Engine::FieldRange{0.0f, 2147483647.0f});
    f.Custom("groundLayers", "a list of layer objects", "The background layers, in order",
             [](ParallaxLevel& p, const nlohmann::json& value) { return p.ReadLayers(value); });
}

// Layers are read into a local list and moved in only when all of them are good, so a problem
// leaves groundLayers as it was.
std::string ParallaxLevel::ReadLayers(const nlohmann::json& value) {
    if (!value.is_array()) return "should be a list of layer objects";
    std::vector<GroundLayer> layers(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        if (std::string problem = ReadLayer(value[i], layers[i]); !problem.empty()) return problem;
    groundLayers = std::move(layers);
    return {};
}

// Null clears the camera, and Start then falls back on the main one.
void ParallaxLevel::Construct(Engine::Transform* cameraTransform) {
    cam_ = cameraTransform ? &cameraTransform->sceneObject() : nullptr;
}

// The shift leaves 0 to 16777215, so the result is at least 0 and below 1, and a float holds each
// value exactly. A raw 2147483648 becomes 8388608 and then 0.5.
float ParallaxLevel::RandomUnit() {
    // 24 bits straight from the generator: the same sequence with every standard library.
    return static_cast<float>(random_() >> 8) * (1.0f / 16777216.0f);
}

Vec3 ParallaxLevel::RandomVector3(Vec3 range) {
    const auto draw = [this](float r) { return (RandomUnit() * 2.0f - 1.0f) * r; };
    // The draws run in a fixed order, x, y, z. Function arguments would have no set order, and a
    // swap would change the layout for a given seed. An axis with range 0 still uses up a draw.
    const float x = draw(range.x), y = draw(range.y);
    return {x, y, draw(range.z)};
}

// Multiplies per component by the unit axis: a camera at (3, 5, 40) with direction Z gives (0, 0,
// 40). The camera must be set, which callers check first.
Vec3 ParallaxLevel::CameraProjection() const {
    const Vec3 c = cam_->transform().position();
    return dir_ * c;
}

void ParallaxLevel::Start() {
    if (!cam_)
        if (auto* main = Engine::Camera::Main(engine())) cam_ = &main->sceneObject();
    // The axis and the seed must be set before Prepare, which uses both. Seeding here makes each
    // Start begin the same random sequence.
    dir_ = DirVector(direction);
    random_.seed(seed_);
    for (auto& layer : groundLayers) Prepare(layer);
    started_ = true;
}

void ParallaxLevel::Prepare(GroundLayer& layer) {
    layer.groundBlock.clear();
    if (auto* holder = layer.groundBlockPath.empty() ? nullptr : transform().Find(layer.groundBlockPath)) {
        for (auto* child : holder->children()) layer.groundBlock.emplace_back(&child->sceneObject());
    } else {
        // The layer stays in the list without pieces, and the later updates have nothing to move
        // for it.
        Engine::Log::Error("ParallaxLevel::Start", "'{}': layer '{}' finds no pieces under '{}'", sceneObject().name(),
                           layer.name, layer.groundBlockPath);
    }
    if (layer.randomOrder) Engine::ListFunctions::Shuffle(layer.groundBlock, random_);
    // The middle index is 2 for both 4 and 5 pieces, and it is valid for any list that is not
    // empty.
    layer.middleBlock = static_cast<int>(layer.groundBlock.size() / 2);
    layer.moveDir = DirVector(layer.animMoveDirection);
    const Vec3 p = cam_ ? CameraProjection() : Vec3(0.0f);
    for (std::size_t i = 0; i < layer.groundBlock.size(); ++i) {
        Engine::Transform& piece = layer.groundBlock[i]->transform();
        switch (layer.type) {
            case GroundLayer::Type::Static:
                // Only the first piece is placed here; UpdateStatic places the others once there
                // is a camera.
                if (i == 0) piece.SetPosition(p + layer.offset);
                break;
            case GroundLayer::Type::Block:
                // Five tiles of width 10 start at -20, -10, 0, 10 and 20 plus the offset, around
                // the origin rather than the camera. The index is cast to int first because an
                // unsigned subtraction would wrap for tiles before the middle.
                piece.SetPosition(dir_ * (layer.blockWidth * static_cast<float>(static_cast<int>(i) - layer.middleBlock)) +
                                  layer.offset);
                break;
            case GroundLayer::Type::Animated: {
                const Vec3 r = layer.randomOffset ? RandomVector3(layer.offsetRange) : Vec3(0.0f);
                // Spreads the pieces over the band from -visibleLimit to +visibleLimit, so they do
                // not all start at one spot.
                const float s = (RandomUnit() * 2.0f - 1.0f) * layer.visibleLimit;
                piece.SetPosition(r + layer.moveDir * s + layer.offset);
                break;
            }
        }
    }
}

void ParallaxLevel::LateUpdate() {
    if (!cam_) return;
    const float frameTime = engine().time().deltaTime();
    for (auto& layer : groundLayers) {
        switch (layer.type) {
            case GroundLayer::Type::Static: UpdateStatic(layer); break;
            case GroundLayer::Type::Block: UpdateBlock(layer, frameTime); break;
            case GroundLayer::Type::Animated: UpdateAnimated(layer, frameTime); break;
        }
    }
}

// Without copyPosition a piece is placed anew each frame and follows the camera along the travel
// axis only. With it, the piece is made a child of the camera once, placed at the offset from it,
// and from then on moves with its parent; later frames only set its rotation back to identity.
void ParallaxLevel::UpdateStatic(GroundLayer& layer) {
    Engine::Transform& camera = cam_->transform();
    for (auto& piece : layer.groundBlock) {
        if (!piece) continue;
        Engine::Transform& t = piece->transform();
        if (!layer.copyPosition) {
            t.SetPosition(CameraProjection() + layer.offset);
        } else if (t.parent() != &camera) {
            t.SetParent(&camera);
            t.SetPosition(camera.position() + layer.offset);
        } else {
            t.SetRotation(Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
}

void ParallaxLevel::Drift(const GroundLayer& layer, Engine::SceneObject& piece, float frameTime) {
    if (layer.moveSpeed != 0.0f) piece.transform().Translate(layer.moveDir * (layer.moveSpeed * frameTime));
}

void ParallaxLevel::UpdateBlock(GroundLayer& layer, float frameTime) {
    auto& pieces = layer.groundBlock;
    // The middle tile is the strip's reference point, so the layer stands still if that tile is
    // gone.
    if (pieces.empty() || !pieces[layer.middleBlock]) return;
    const float c = DirValue(cam_->transform().position(), direction);
    const float m = DirValue(pieces[layer.middleBlock]->transform().position(), direction);
    // With width 10, the middle at 0 and the camera at 12, (12 + 5) / 10 rounds down to one
    // rotation. The strip is then laid around 10, the tile position nearest the camera.
    const int rotations = layer.BlockRotations(m, c);
    const int count = static_cast<int>(pieces.size());
    // Full rounds leave the order unchanged, so 7 rotations of 5 tiles need only 2 moves.
    for (int i = 0; i < std::abs(rotations) % count; ++i) {
        if (rotations > 0) Engine::ListFunctions::MoveLeft(pieces);
        else Engine::ListFunctions::MoveRight(pieces);
    }
    for (int i = 0; i < count; ++i) {
        if (!pieces[i]) continue;
        // Positions are rewritten only when the strip rotates. That also drops any drift gathered
        // so far, as they are worked out afresh from the camera.
        if (rotations != 0) pieces[i]->transform().SetPosition(layer.BlockPosition(dir_, c, i));
        Drift(layer, *pieces[i], frameTime);
    }
}

void ParallaxLevel::UpdateAnimated(GroundLayer& layer, float frameTime) {
    // Measured along the layer's drift axis, which need not be the travel axis.
    const float f = DirValue(cam_->transform().position(), layer.animMoveDirection);
    for (auto& piece : layer.groundBlock) {
        if (!piece) continue;
        const float g = DirValue(piece->transform().position(), layer.animMoveDirection);
        const float limit = layer.visibleLimit;
        // With a limit of 20 and the camera at 100, the band is 80 to 120. A piece at 121 comes
        // back at 80, while one at 130 is more than 25 away and lands at a random place in the
        // band, both before offsets.
        if (g > f + limit || g < f - limit) {
            // A piece that drifted out comes back in at the other edge. One the camera left far
            // behind (a checkpoint return, a level starting far from the origin) is put anywhere
            // in the band instead, or every piece of the layer would queue up on one edge.
            const bool jumped = std::fabs(g - f) > 1.25f * limit;
            const float edge = g > f + limit ? f - limit : f + limit;
            const float along = jumped ? f + (RandomUnit() * 2.0f - 1.0f) * limit : edge;
            const Vec3 r = layer.randomOffset ? RandomVector3(layer.offsetRange) : Vec3(0.0f);
            // The whole position is replaced: off the drift axis it comes from the offsets alone,
            // not from where the piece was.
            piece->transform().SetPosition(r + layer.moveDir * along + layer.offset);
        }
        Drift(layer, *piece, frameTime);
    }
}

// Pieces under the camera do not follow this object's active state through the hierarchy, so it is
// passed on to them here.
void ParallaxLevel::SetCameraPiecesActive(bool active) {
    for (auto& layer : groundLayers) {
        if (layer.type != GroundLayer::Type::Static || !layer.copyPosition) continue;
        for (auto& piece : layer.groundBlock)
            if (piece) piece->SetActive(active);
    }
}

void ParallaxLevel::OnEnable() {
    // Before Start the pieces have not been collected or hung under the camera, so there is
    // nothing to switch on.
    if (started_) SetCameraPiecesActive(true);
}

void ParallaxLevel::OnDisable() { SetCameraPiecesActive(false); }

void ParallaxLevel::OnDestroy() {
    // Pieces that moved under the camera left the scenery; without this every change of location
    // would leave another hidden sky hanging from the camera.
    for (auto& layer : groundLayers) {
        if (layer.type != GroundLayer::Type::Static || !layer.copyPosition) continue;
        for (auto& piece : layer.groundBlock)
            if (piece && cam_ && piece->transform().parent() == &cam_->transform()) engine().Destroy(*piece);
    }
    // Cleared last, since the loop compares each piece's parent with the camera.
    cam_ = nullptr;
}

}  // namespace Vantoro::Objects
