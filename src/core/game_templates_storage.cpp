/*
 * Merges three catalogues into one map at Awake and answers lookups from it. The first instance to
 * wake registers itself and outlives scene changes. Admin and user categories are also kept as
 * lists, while the legacy ones go into the map alone.
 */
#include "core/game_templates_storage.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/engine.h"

namespace Vantoro::Core {

GameTemplatesStorage::~GameTemplatesStorage() {
    if (instance_ == this) instance_ = nullptr;
}

void GameTemplatesStorage::DeclareFields(Engine::FieldList<GameTemplatesStorage>& f) {
    f.Field("adminTemplates", &GameTemplatesStorage::adminTemplates_, "The catalogue only the game's own levels use");
    f.Field("userTemplates", &GameTemplatesStorage::userTemplates_, "The catalogue the editor palette shows");
    f.Field("legacyTemplates", &GameTemplatesStorage::legacyTemplates_, "Old names kept so old levels still build");
}

void GameTemplatesStorage::Awake() {
    if (instance_ && instance_ != this) {
        // Returns before anything is filled in, and the destructor's test leaves the first
        // instance registered.
        engine().Destroy(sceneObject());
        return;
    }
    instance_ = this;
    engine().MarkPersistent(transform().root().sceneObject());
    if (adminTemplates_) admin_ = adminTemplates_->templateCategories;
    if (userTemplates_) user_ = userTemplates_->templateCategories;
    // The order of these calls decides which catalogue wins a shared key.
    AddAll(admin_);
    AddAll(user_);
    if (legacyTemplates_) AddAll(legacyTemplates_->templateCategories);
}

void GameTemplatesStorage::AddAll(const std::vector<GameTemplateCategory>& categories) {
    // emplace leaves an existing key alone, which makes the first occurrence win; assigning
    // through operator[] would let the last one win.
    for (const auto& category : categories)
        for (const auto& group : category.templates)
            for (const auto& entry : group.templates) map_.emplace(entry.name, entry.templatePath);
}

std::optional<std::string> GameTemplatesStorage::GetTemplate(const std::string& key) const {
    // Works on a copy so the error can quote the key as given: "Ramp 20" is looked up as "Ramp20".
    std::string compact = key;
    compact.erase(std::remove(compact.begin(), compact.end(), ' '), compact.end());
    const auto it = map_.find(compact);
    if (it != map_.end()) return it->second;
    Engine::Log::Error("GameTemplatesStorage::GetTemplate", "no template for key \"{}\"", key);
    return std::nullopt;
}

}  // namespace Vantoro::Core
