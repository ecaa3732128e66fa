#pragma once
// One catalogue of placeable objects (admin, user or legacy), as categories of groups of
// entries. An entry names a template by asset path; the editor palette shows the groups.
//   "templateCategories": [ { "type": "Surfaces", "templates": [
//       { "name": "Ramps", "user": true, "preview": 0, "descriptionText": "",
//         "templates": [ { "name": "Ramp20", "template": "Objects/Surfaces/Ramp20",
//                          "preview": "", "descriptionText": "" } ] } ] } ]
// A group without a name takes its first entry's template name; an entry without a name takes
// its template's.
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"

namespace Vantoro::Core {

struct GameTemplate {
    std::string name;
    std::string templatePath;
    std::string preview;
    std::string descriptionText;
};

struct GameTemplateGroup {
    std::string name;
    bool user = true;
    int preview = 0;
    std::vector<GameTemplate> templates;
    std::string descriptionText;
};

struct GameTemplateCategory {
    std::string type;
    std::vector<GameTemplateGroup> templates;
};

class GameTemplates : public Engine::Component {
public:
    std::string_view TypeName() const override { return "GameTemplates"; }
    static void DeclareFields(Engine::FieldList<GameTemplates>& f);

    std::vector<GameTemplateCategory> templateCategories;
};

}  // namespace Vantoro::Core
