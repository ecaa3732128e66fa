/*
 * Parses the outfit document into plain parts, then turns an item's parts into one mesh. FromJson
 * reads the bone list first and checks parts against it; the read helpers report bad data by
 * throwing OutfitError, which FromJson turns into a log entry and an empty result. BuildRigid and
 * BuildSkinned share Build, which appends the parts one after another into common vertex arrays.
 * Building relies on the shape check made while parsing.
 */
#include "bike/rider/rider_outfits.h"

#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/rotation.h"
#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"

namespace Vantoro::Gameplay::Rider {

using Engine::Mat4;
using Engine::Vec3;
using Engine::Vec4;

namespace {

// Private to this source file, so the catch in FromJson takes in just the errors raised by the
// readers here.
struct OutfitError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads up to as many numbers as V holds; a missing key gives the fallback. Components the list
// doesn't reach keep their fallback value, so a colour of [0.2, 0.4, 0.6] read into a Vec4 with
// fallback 1 has a fourth component of 1. Extra entries are ignored.
template <typename V>
V ReadVector(const nlohmann::json& json, const char* key, V fallback) {
    const auto it = json.find(key);
    if (it == json.end()) return fallback;
    if (!it->is_array() || it->size() < 3) throw OutfitError(std::string("\"") + key + "\" must be a list of numbers");
    V out = fallback;
    for (int i = 0; i < V::length() && i < static_cast<int>(it->size()); ++i) {
        const auto& v = (*it)[static_cast<std::size_t>(i)];
        if (!v.is_number()) throw OutfitError(std::string("\"") + key + "\" must be a list of numbers");
        out[i] = v.get<float>();
    }
    return out;
}

RiderOutfits::Part ReadPart(const nlohmann::json& json, std::size_t boneCount, bool skinned) {
    if (!json.is_object() || !json.contains("shape") || !json["shape"].is_string()) throw OutfitError("a part needs a \"shape\"");
    RiderOutfits::Part part;
    part.shape = json["shape"].get<std::string>();
    // The primitive is built at unit size just to learn whether the name is known. AppendPart
    // dereferences its own lookup without a test and depends on this.
    if (!Engine::MeshRenderer::PrimitiveByName(part.shape, Vec3(1.0f))) throw OutfitError("unknown shape '" + part.shape + "'");
    part.size = ReadVector(json, "size", part.size);
    part.position = ReadVector(json, "position", part.position);
    part.rotation = ReadVector(json, "rotation", part.rotation);
    part.color = ReadVector(json, "color", part.color);
    // Rigid parts keep bone at -1, even if the document gives them one.
    if (skinned) {
        const auto bone = json.find("bone");
        // The sign is tested before the value is read as unsigned. With 20 bones, 0 to 19 pass.
        if (bone == json.end() || !bone->is_number_integer() || bone->get<int>() < 0 ||
            bone->get<std::size_t>() >= boneCount)
            throw OutfitError("a part's \"bone\" must index \"bones\"");
        part.bone = bone->get<int>();
    }
    return part;
}

std::vector<RiderOutfits::Item> ReadItems(const nlohmann::json& json, const char* key, std::size_t boneCount, bool skinned) {
    std::vector<RiderOutfits::Item> items;
    const auto list = json.find(key);
    // The key has to be present, but an empty list is accepted, as is an item with no parts.
    if (list == json.end() || !list->is_array()) throw OutfitError(std::string("\"") + key + "\" must be a list");
    for (const auto& entry : *list) {
        if (!entry.is_object() || !entry.contains("parts") || !entry["parts"].is_array())
            throw OutfitError(std::string("an item of \"") + key + "\" needs \"parts\"");
        RiderOutfits::Item item;
        item.name = entry.value("name", std::string{});
        for (const auto& part : entry["parts"]) item.parts.push_back(ReadPart(part, boneCount, skinned));
        items.push_back(std::move(item));
    }
    return items;
}

// Appends one part, each vertex through `place`, coloured and tagged with `bone`.
void AppendPart(const RiderOutfits::Part& part, const Mat4& place, std::vector<Vec3>& positions, std::vector<Vec3>& normals,
                std::vector<Vec4>& colors, std::vector<std::uint32_t>& indices, std::vector<int>& boneIndices) {
    const auto primitive = Engine::MeshRenderer::PrimitiveByName(part.shape, part.size);
    // Applied right to left: the part is rotated about its own origin, moved to its position, then
    // carried into the target space by `place`. Its size is already in the primitive.
    const Mat4 m = place * glm::translate(Mat4(1.0f), part.position) * glm::mat4_cast(Engine::QuatFromEuler(part.rotation));
    // Must be taken before this part's vertices are added. If earlier parts left 24 vertices, this
    // part's index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (std::size_t v = 0; v < primitive->positions().size(); ++v) {
        positions.push_back(Vec3(m * Vec4(primitive->positions()[v], 1.0f)));
        // A w of 0 leaves the translation out of the normal, and normalizing removes any uniform
        // scale in `place`.
        normals.push_back(glm::normalize(Vec3(m * Vec4(primitive->normals()[v], 0.0f))));
        colors.push_back(part.color);
        boneIndices.push_back(part.bone);
    }
    for (std::uint32_t i : primitive->indices()) indices.push_back(base + i);
}

std::shared_ptr<Engine::Mesh> Build(const RiderOutfits::Item& item, const std::vector<Mat4>* boneRest) {
    std::vector<Vec3> positions, normals;
    std::vector<Vec4> colors;
    std::vector<std::uint32_t> indices;
    std::vector<int> boneIndices;
    for (const auto& part : item.parts) {
        // Without rest poses, or with an index outside them, the part is placed by the identity.
        const bool onBone = boneRest && part.bone >= 0 && static_cast<std::size_t>(part.bone) < boneRest->size();
        AppendPart(part, onBone ? (*boneRest)[static_cast<std::size_t>(part.bone)] : Mat4(1.0f), positions, normals,
                   colors, indices, boneIndices);
    }
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetGeometry(std::move(positions), std::move(normals), std::move(colors), std::move(indices));
    // Holds one bone per vertex, in the same order as the positions. Rigid meshes get none.
    if (boneRest) mesh->SetBoneIndices(std::move(boneIndices));
    return mesh;
}

}  // namespace

std::optional<RiderOutfits> RiderOutfits::FromJson(const nlohmann::json& json) {
    try {
        if (!json.is_object() || !json.contains("bones") || !json["bones"].is_array()) throw OutfitError("\"bones\" must be a list");
        RiderOutfits outfits;
        for (const auto& bone : json["bones"]) {
            if (!bone.is_string()) throw OutfitError("\"bones\" must be a list of paths");
            outfits.bones.push_back(bone.get<std::string>());
        }
        // The bone count is final by now, which the range check on the skinned lists needs.
        outfits.helmets = ReadItems(json, "helmets", outfits.bones.size(), false);
        outfits.bodies = ReadItems(json, "bodies", outfits.bones.size(), true);
        outfits.pants = ReadItems(json, "pants", outfits.bones.size(), true);
        return outfits;
    } catch (const OutfitError& e) {
        Engine::Log::Error("RiderOutfits::FromJson", "{}", e.what());
        return std::nullopt;
    }
}

std::shared_ptr<Engine::Mesh> RiderOutfits::BuildRigid(const Item& item) { return Build(item, nullptr); }

std::shared_ptr<Engine::Mesh> RiderOutfits::BuildSkinned(const Item& item, const std::vector<Mat4>& boneRest) {
    return Build(item, &boneRest);
}

}  // namespace Vantoro::Gameplay::Rider
