#pragma once
// Binds an on-screen button to the play session: the drive actions act while the button is held
// and end on its release; the others act on a click.
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"

namespace Vantoro::Core {

class DriveButton : public Engine::Component {
public:
    enum class Action { Accelerate, Brake, LeanBack, LeanForward, Boost, ToCheckpoint, Pause };

    std::string_view TypeName() const override { return "DriveButton"; }
    static void DeclareFields(Engine::FieldList<DriveButton>& f);

    Action action = Action::Accelerate;

protected:
    void Start() override;

private:
    void Press() const;
    void Release() const;
};

}  // namespace Vantoro::Core
