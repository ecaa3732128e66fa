#pragma once
// What the main screen asks of each of its panels when it switches between them.
#include <functional>

namespace Vantoro::Frontend {

class IMainScreenUI {
public:
    virtual ~IMainScreenUI() = default;
    virtual void AnimateShow() = 0;
    // `complete` runs once the panel is out of view.
    virtual void AnimateHide(std::function<void()> complete) = 0;
};

}  // namespace Vantoro::Frontend
