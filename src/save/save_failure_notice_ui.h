#pragma once
// Tells the player, once, that their progress could not be written (a full disk, a folder that
// became read-only), so a failure is never silent. The game keeps running on what it holds in
// memory and later saves try again.
#include <string>

#include "engine/scene/component.h"

namespace Vantoro::Save {

class SaveFailureNoticeUI : public Engine::Component {
public:
    std::string_view TypeName() const override { return "SaveFailureNoticeUI"; }
    static std::string NoticeText(const std::string& reason);

    bool shown() const { return shown_; }
    void Hide();

protected:
    void Update() override;

private:
    void Show(const std::string& reason);

    bool shown_ = false;
    Engine::Ref<Engine::SceneObject> panel_;
};

}  // namespace Vantoro::Save
