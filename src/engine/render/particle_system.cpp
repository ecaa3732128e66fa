#include "engine/render/particle_system.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/assets/template_fields.h"
#include "engine/scene/engine.h"
#include "engine/scene/transform.h"

namespace Vantoro::Engine {
namespace {

constexpr float GRAVITY = 9.81f;

}  // namespace

void ParticleSystem::ApplyFields(const TemplateFields& fields) {
    RenderComponent::ApplyFields(fields);
    material().SetShading(ShadingMode::Unlit);
    if (!fields.Has("blend")) material().SetBlend(BlendMode::Transparent);
    emissionRate = fields.Float("emissionRate", emissionRate);
    startSize = fields.Float("startSize", startSize);
    endSizeFactor = fields.Float("endSizeFactor", endSizeFactor);
    startColor = fields.Color("startColor", startColor);
    endAlpha = fields.Float("endAlpha", endAlpha);
    startLifetime = fields.Float("startLifetime", startLifetime);
    startSpeed = fields.Float("startSpeed", startSpeed);
    direction = fields.Vector3("direction", direction);
    spread = fields.Float("spread", spread);
    shapeRadius = fields.Float("shapeRadius", shapeRadius);
    gravity = fields.Float("gravity", gravity);
    maxParticles = fields.Int("maxParticles", maxParticles);
    duration = fields.Float("duration", duration);
    looping = fields.Bool("looping", looping);
    playOnAwake = fields.Bool("playOnAwake", playOnAwake);
    if (fields.Has("seed")) SetSeed(static_cast<std::uint32_t>(fields.Int("seed", 0)));
    const auto burstValues = fields.Floats("bursts");  // pairs: time, count
    for (std::size_t i = 0; i + 1 < burstValues.size(); i += 2)
        bursts.push_back({burstValues[i], static_cast<int>(burstValues[i + 1])});
}

void ParticleSystem::SetSeed(std::uint32_t seed) {
    random_.seed(seed);
    seeded_ = true;
}

void ParticleSystem::Awake() {
    if (!seeded_) SetSeed(static_cast<std::uint32_t>(engine().random()()));
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(engine().time().deltaTime()); }

void ParticleSystem::Play() {
    if (!playing_) {
        cycleTime_ = 0.0f;
        emissionDebt_ = 0.0f;
    }
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Pause() { paused_ = true; }

void ParticleSystem::Stop() {
    playing_ = false;
    paused_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0.0f) return;
    Age(dt);
    if (playing_) RunEmission(dt);
}

void ParticleSystem::RunEmission(float dt) {
    const float before = cycleTime_;
    cycleTime_ += dt;
    for (const auto& burst : bursts)
        if (burst.time >= before && burst.time < cycleTime_) Emit(burst.count);
    emissionDebt_ += emissionRate * dt;
    const int due = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(due);
    Emit(due);
    if (cycleTime_ >= duration) {
        if (looping) cycleTime_ -= duration;
        else playing_ = false;
    }
}

void ParticleSystem::Age(float dt) {
    const Vec3 pull(0.0f, -GRAVITY * gravity, 0.0f);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += pull * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

float ParticleSystem::RandomUnit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

Vec3 ParticleSystem::RandomInSphere() {
    // Rejection sampling keeps the distribution even; it ends after two tries on average.
    for (;;) {
        const Vec3 p(RandomUnit() * 2.0f - 1.0f, RandomUnit() * 2.0f - 1.0f, RandomUnit() * 2.0f - 1.0f);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

void ParticleSystem::EmitOne() {
    Particle p;
    const Transform& t = transform();
    p.position = t.position() + RandomInSphere() * shapeRadius;
    Vec3 heading = glm::length(direction) > 0.0f ? glm::normalize(direction) : VEC3_UP;
    heading = glm::normalize(heading + RandomInSphere() * (spread * 2.0f) + Vec3(1e-6f, 0.0f, 0.0f));
    p.velocity = t.TransformDirection(heading) * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.lifetime = std::max(startLifetime, 1e-3f);
    particles_.push_back(p);
}

Bounds ParticleSystem::WorldBounds() const {
    Bounds bounds;
    bounds.Encapsulate(transform().position());
    for (const auto& p : particles_) {
        const Vec3 r(p.size * std::max(1.0f, endSizeFactor));
        bounds.Encapsulate(p.position - r);
        bounds.Encapsulate(p.position + r);
    }
    return bounds;
}

void ParticleSystem::CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) {
    if (particles_.empty()) return;
    std::vector<Vec3> positions;
    std::vector<Vec4> colors;
    std::vector<std::uint32_t> indices;
    positions.reserve(particles_.size() * 4);
    colors.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    for (const auto& p : particles_) {
        const float life = p.age / p.lifetime;
        const float half = p.size * glm::mix(1.0f, endSizeFactor, life) * 0.5f;
        Vec4 color = p.color;
        color.a *= glm::mix(1.0f, endAlpha, life);
        const Vec3 r = view.right * half, u = view.up * half;
        const auto base = static_cast<std::uint32_t>(positions.size());
        for (const Vec3& corner : {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u}) {
            positions.push_back(corner);
            colors.push_back(color);
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh_.SetGeometry(std::move(positions), {}, std::move(colors), std::move(indices));
    out.push_back({&mesh_, &activeMaterial(), Mat4(1.0f), view.DepthOf(transform().position())});
}

}  // namespace Vantoro::Engine
