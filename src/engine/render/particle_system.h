#pragma once
// A CPU particle system for tyre smoke, boost flames, chips and explosions. Particles live in world
// space: once emitted they no longer follow the emitter. Each system draws from its own random
// source, seeded by SetSeed (or the "seed" field) or, failing that, by the engine's seeded source
// when it wakes, so runs repeat exactly.
//
// Emission: `emissionRate` particles per second while playing, plus bursts at given times of each
// `duration`-long cycle (the cycle repeats when `looping`). Stop ends emission and lets living
// particles finish; Clear removes them; Pause freezes everything.
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/render_component.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    Vec4 color{1.0f};
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public RenderComponent {
public:
    std::string_view TypeName() const override { return "ParticleSystem"; }
    static void DeclareFields(FieldList<ParticleSystem>& f);

    float emissionRate = 10.0f;
    float startSize = 0.3f;
    float endSizeFactor = 1.0f;         // size at the end of life, as a multiple of the start size
    Vec4 startColor{1.0f};
    float endAlpha = 0.0f;              // alpha at the end of life, as a multiple of the start alpha
    float startLifetime = 1.0f;
    float startSpeed = 1.0f;
    Vec3 direction{0.0f, 1.0f, 0.0f};   // local to the emitter
    float spread = 0.3f;                // 0: all along `direction`; 1: any direction
    float shapeRadius = 0.0f;           // particles start inside this sphere around the emitter
    float gravity = 0.0f;               // multiple of 9.81 m/s^2 downwards
    int maxParticles = 500;
    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    std::vector<ParticleBurst> bursts;

    // Restarts the random sequence; the same seed and the same calls give the same particles.
    void SetSeed(std::uint32_t seed);

    void Play();
    void Pause();
    void Stop();
    void Clear();
    // Emits now, whether playing or not (up to maxParticles).
    void Emit(int count);
    // Advances by dt seconds; called by Update with the scaled frame time.
    void Simulate(float dt);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_; }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }

    Bounds WorldBounds() const override;
    void CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void EmitOne();
    void RunEmission(float dt);
    void Age(float dt);
    float RandomUnit();  // [0, 1)
    Vec3 RandomInSphere();

    std::vector<Particle> particles_;
    std::mt19937 random_;
    bool seeded_ = false;  // by SetSeed, or at Awake
    bool playing_ = false;
    bool paused_ = false;
    float cycleTime_ = 0.0f;
    float emissionDebt_ = 0.0f;
    Mesh mesh_;
};

}  // namespace Vantoro::Engine
