#pragma once
// Base of the simple panels: Show activates, Hide deactivates, and a panel authored visible can
// be hidden before its first frame. Panels that slide or fade override Show and Hide.
#include <string_view>

#include "engine/scene/component.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class DefaultBehaviourUI : public Component {
public:
    std::string_view TypeName() const override { return "DefaultBehaviourUI"; }
    static void DeclareFields(FieldList<DefaultBehaviourUI>& f);

    virtual void Show(bool animated);
    virtual void Hide(bool animated);

    bool hideOnStart = false;

protected:
    void Start() override;
};

}  // namespace Vantoro::Engine
