#pragma once
// Fills a straight platform with decorative pieces of fixed widths, widest that fits first, then
// stretches their parent along z so the pieces end exactly at the platform's end. Pieces are
// pooled per kind and reused on every rebuild.
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"

namespace Vantoro::Objects {

struct PlatformCustomItem {
    std::string pieceTemplate;
    float width = 0.0f;  // length of one piece along z
    std::vector<Engine::Ref<Engine::SceneObject>> pool;
};

class PlatformCustomElements : public Engine::Component {
public:
    std::string_view TypeName() const override { return "PlatformCustomElements"; }
    // Fields: "elementsParent" (object holding the pieces), "samples" (list of
    // {"pieceTemplate": path, "width": w}, widest first).
    static void DeclareFields(Engine::FieldList<PlatformCustomElements>& f);

    // Lays pieces along the object's box collider.
    void Build();
    void ClearAllElements();

    const std::vector<PlatformCustomItem>& samples() const { return samples_; }
    Engine::SceneObject* elementsParent() const { return elementsParent_.get(); }

private:
    std::string ReadSamples(const nlohmann::json& value);
    std::vector<std::size_t> ChoosePieces(float length) const;
    Engine::SceneObject* Piece(PlatformCustomItem& sample);

    Engine::Ref<Engine::SceneObject> elementsParent_;
    std::vector<PlatformCustomItem> samples_;
};

}  // namespace Vantoro::Objects
