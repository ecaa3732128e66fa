#pragma once
// Where the game hears from: the audio system follows the transform of the most recently enabled
// listener, and the origin when there is none.
#include "engine/scene/component.h"

namespace Vantoro::Engine {

class AudioListener : public Component {
public:
    std::string_view TypeName() const override { return "AudioListener"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vantoro::Engine
