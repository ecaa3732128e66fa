#pragma once
// The template catalogue of the whole process: the admin, user and legacy catalogues merged into
// one map from catalogue key to template path. The first occurrence of a key wins, in the order
// admin, user, legacy, so an admin entry overrides a user entry of the same name. Persistent; a
// second copy destroys itself.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_templates.h"
#include "engine/scene/component.h"

namespace Vantoro::Core {

class GameTemplatesStorage : public Engine::Component {
public:
    static GameTemplatesStorage* Instance() { return instance_; }
    ~GameTemplatesStorage() override;
    std::string_view TypeName() const override { return "GameTemplatesStorage"; }
    static void DeclareFields(Engine::FieldList<GameTemplatesStorage>& f);

    // The template path stored under `key` with its spaces removed; nothing (and a logged error
    // naming the key) when there is none.
    std::optional<std::string> GetTemplate(const std::string& key) const;
    // The user categories, as the editor palette lists them.
    const std::vector<GameTemplateCategory>& GetTemplateCategories() const { return user_; }
    // Every key with its template path, in key order (the catalogue sheet lays them all out).
    const std::map<std::string, std::string>& map() const { return map_; }
    const std::vector<GameTemplateCategory>& admin() const { return admin_; }

protected:
    void Awake() override;

private:
    void AddAll(const std::vector<GameTemplateCategory>& categories);

    static inline GameTemplatesStorage* instance_ = nullptr;
    Engine::Ref<GameTemplates> adminTemplates_;
    Engine::Ref<GameTemplates> userTemplates_;
    Engine::Ref<GameTemplates> legacyTemplates_;
    std::vector<GameTemplateCategory> admin_;
    std::vector<GameTemplateCategory> user_;
    std::map<std::string, std::string> map_;
};

}  // namespace Vantoro::Core
