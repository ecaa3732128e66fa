#pragma once
// How SoundManager::PlaySfxAtPosition places and plays an effect. Every field has the usual
// value, so a call names only what differs: `PositionalSfx sfx; sfx.parent = &t; sfx.local = true;`.
namespace Vantoro::Engine {
class Transform;
}

namespace Vantoro::Frontend {

struct PositionalSfx {
    Engine::Transform* parent = nullptr;  // the source follows this object; null: the manager
    bool local = false;                   // the position is in the parent's space (and skips the range test)
    float volume = 1.0f;
    bool loop = false;
    float pitch = 1.0f;
    bool instance = false;  // a per-instance source: always moved exactly onto the position
    float spatialBlend = 1.0f;
};

}  // namespace Vantoro::Frontend
