/*
 * Lays pieces along the z length of the object's box collider. Build hides all pooled pieces, has
 * ChoosePieces turn the length into a list of sample indices, sets the parent's z scale from their
 * summed width, and asks Piece for an object per index. A pooled piece counts as free while it is
 * inactive, so hiding must come before picking.
 */
#include "objects/platform/platform_custom_elements.h"

#include "engine/assets/template_library.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Vantoro::Objects {

namespace {

// A platform thousands of pieces long is a mistake in the data (a sample a hair wide); building
// them all would stall the editor.
constexpr std::size_t MAX_PIECES = 1000;

}  // namespace

void PlatformCustomElements::DeclareFields(Engine::FieldList<PlatformCustomElements>& f) {
    f.Field("elementsParent", &PlatformCustomElements::elementsParent_, "The object holding the pieces");
    f.Custom("samples", "a list of {\"pieceTemplate\": path, \"width\": w}, widest first", "The kinds of piece",
             [](PlatformCustomElements& e, const nlohmann::json& value) { return e.ReadSamples(value); });
}

// Returns an empty string on success, otherwise the message. The new list is built aside and
// swapped in at the end, so a bad entry leaves the old samples in place. The order is kept as
// given, and ChoosePieces relies on it being widest first.
std::string PlatformCustomElements::ReadSamples(const nlohmann::json& value) {
    if (!value.is_array()) return "should be a list of {\"pieceTemplate\": path, \"width\": w}";
    std::vector<PlatformCustomItem> samples;
    for (const auto& entry : value) {
        if (!entry.is_object() || !entry.contains("pieceTemplate") || !entry["pieceTemplate"].is_string() ||
            !entry.contains("width") || !entry["width"].is_number())
            return "sample " + entry.dump() + " needs a pieceTemplate and a width";
        samples.push_back({entry["pieceTemplate"].get<std::string>(), entry["width"].get<float>(), {}});
    }
    samples_ = std::move(samples);
    return {};
}

// Greedy choice: with widths 2 and 0.5 and length 3.25 it takes 2, 0.5, 0.5, and a last 0.5 for
// the remaining 0.25. The sum, 3.5, overshoots and Build squeezes it back.
std::vector<std::size_t> PlatformCustomElements::ChoosePieces(float length) const {
    std::vector<std::size_t> chosen;
    if (samples_.empty()) return chosen;
    for (float left = length; left > 0.0f;) {
        // The last sample is the fallback when no width is below the remainder; it then covers the
        // rest and ends the loop.
        std::size_t pick = samples_.size() - 1;
        for (std::size_t i = 0; i < samples_.size(); ++i)
            if (samples_[i].width < left) {
                pick = i;
                break;
            }
        // A zero or negative width would never use up the remainder, so nothing is laid at all.
        if (samples_[pick].width <= 0.0f) return {};
        if (chosen.size() == MAX_PIECES) {
            Engine::Log::Error("PlatformCustomElements::Build", "'{}': more than {} pieces; the rest left out",
                               sceneObject().name(), MAX_PIECES);
            break;
        }
        chosen.push_back(pick);
        left -= samples_[pick].width;
    }
    return chosen;
}

// Build has already checked elementsParent_. A returned piece stays in the pool and may be
// inactive, so it must be activated before the next call or the same one is handed out twice.
Engine::SceneObject* PlatformCustomElements::Piece(PlatformCustomItem& sample) {
    for (const auto& pooled : sample.pool)
        if (pooled && !pooled->activeSelf()) return pooled.get();
    Engine::SceneObject* piece = Engine::TemplateLibrary::Global().Instantiate(engine(), sample.pieceTemplate, &elementsParent_->transform());
    if (piece) sample.pool.emplace_back(piece);
    return piece;
}

void PlatformCustomElements::ClearAllElements() {
    for (auto& sample : samples_)
        for (const auto& piece : sample.pool)
            if (piece) piece->SetActive(false);
}

void PlatformCustomElements::Build() {
    ClearAllElements();
    const auto* box = GetComponent<Engine::BoxCollider>();
    if (!box || !elementsParent_) {
        Engine::Log::Error("PlatformCustomElements::Build", "'{}' needs a box collider and an elementsParent", sceneObject().name());
        return;
    }
    const float length = box->size().z;
    const auto chosen = ChoosePieces(length);
    float total = 0.0f;
    for (std::size_t pick : chosen) total += samples_[pick].width;
    // Also the way out for an empty choice; it guards the division below.
    if (total <= 0.0f) return;
    Engine::Transform& parent = elementsParent_->transform();
    // For length 3.25 and total 3.5 the scale is about 0.93.
    parent.SetLocalScale({parent.localScale().x, parent.localScale().y, length / total});
    float along = 0.0f;
    for (std::size_t pick : chosen) {
        Engine::SceneObject* piece = Piece(samples_[pick]);
        if (!piece) break;
        piece->SetActive(true);
        // Positions are in the parent's unstretched units, at the middle of each slot: widths 2
        // and 0.5 give 1 and 2.25.
        piece->transform().SetLocalPosition({0.0f, 0.0f, along + samples_[pick].width * 0.5f});
        along += samples_[pick].width;
    }
}

}  // namespace Vantoro::Objects
