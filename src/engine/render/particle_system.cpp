/*
 * Simulates particles on the CPU and draws them as camera-facing quads in one mesh. Awake settles
 * the seed and may start playing; each Update then ages the living particles and, while playing,
 * lets RunEmission add new ones through Emit and EmitOne. Particles are kept in world space, so
 * they do not follow the emitter after birth. CollectDrawItems rebuilds the mesh from them for the
 * given view.
 */
#include "engine/render/particle_system.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/assets/component_fields.h"
#include "engine/scene/engine.h"
#include "engine/scene/transform.h"

namespace Vantoro::Engine {
namespace {

constexpr float GRAVITY = 9.81f;

}  // namespace

void ParticleSystem::DeclareFields(FieldList<ParticleSystem>& f) {
    // Particles blend unless the template says otherwise, and are never lit.
    f.OnBegin([](ParticleSystem& p) { p.material().SetBlend(BlendMode::Transparent); });
    f.Include(&RenderComponent::DeclareFields);
    f.Field("emissionRate", &ParticleSystem::emissionRate, "Particles per second while playing", FieldRange{0.0f, FIELD_MAX});
    f.Field("startSize", &ParticleSystem::startSize, "Size at birth in metres", FieldRange{0.0f, FIELD_MAX});
    f.Field("endSizeFactor", &ParticleSystem::endSizeFactor, "Size at death as a multiple of the start size",
            FieldRange{0.0f, FIELD_MAX});
    f.Field("startColor", &ParticleSystem::startColor, "Colour at birth");
    f.Field("endAlpha", &ParticleSystem::endAlpha, "Opacity at death as a multiple of the start's", FieldRange{0.0f, 1.0f});
    f.Field("startLifetime", &ParticleSystem::startLifetime, "Seconds each particle lives", FieldRange{0.0f, FIELD_MAX});
    f.Field("startSpeed", &ParticleSystem::startSpeed, "Speed at birth, metres per second");
    f.Field("direction", &ParticleSystem::direction, "Direction of emission, local to the emitter");
    f.Field("spread", &ParticleSystem::spread, "0: all along the direction; 1: any direction", FieldRange{0.0f, 1.0f});
    f.Field("shapeRadius", &ParticleSystem::shapeRadius, "Particles start inside this sphere", FieldRange{0.0f, FIELD_MAX});
    f.Field("gravity", &ParticleSystem::gravity, "Multiple of gravity pulling them down");
    f.Field("maxParticles", &ParticleSystem::maxParticles, "Most particles alive at once", FieldRange{0.0f, 1000000.0f});
    f.Field("duration", &ParticleSystem::duration, "Length of one emission cycle in seconds", FieldRange{0.0f, FIELD_MAX});
    f.Field("looping", &ParticleSystem::looping, "The cycle repeats");
    f.Field("playOnAwake", &ParticleSystem::playOnAwake, "Starts playing when it wakes");
    f.WriteOnly<int>(
        "seed", [](ParticleSystem& p, int seed) { p.SetSeed(static_cast<std::uint32_t>(seed)); },
        "Seed of its own random source, for repeatable effects");
    f.Custom("bursts", "a list of numbers, time and count per burst", "Extra particles at given times of each cycle",
             [](ParticleSystem& p, const nlohmann::json& value) {
                 std::vector<float> flat;
                 if (std::string problem = FieldParse::Read(value, flat); !problem.empty()) return problem;
                 if (flat.size() % 2 != 0) return std::string("the list does not hold time, count pairs");
                 // The list 0, 10, 1.5, 20 means 10 particles at 0 s and 20 at 1.5 s; a fractional
                 // count is cut to a whole number.
                 for (std::size_t i = 0; i < flat.size(); i += 2)
                     p.bursts.push_back({flat[i], static_cast<int>(flat[i + 1])});
                 return std::string{};
             });
    // Runs after the fields are read, so unlit shading holds whatever they set, whereas the blend
    // mode from OnBegin is just a default they can replace.
    f.OnEnd([](ParticleSystem& p) { p.material().SetShading(ShadingMode::Unlit); });
}

void ParticleSystem::SetSeed(std::uint32_t seed) {
    random_.seed(seed);
    seeded_ = true;
}

void ParticleSystem::Awake() {
    // A seed set before waking is kept, which makes the effect repeatable; otherwise one is drawn
    // from the engine's random source.
    if (!seeded_) SetSeed(static_cast<std::uint32_t>(engine().random()()));
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(engine().time().deltaTime()); }

void ParticleSystem::Play() {
    // Pause leaves playing_ set, so Play after a pause resumes the cycle where it was. After Stop
    // or a finished cycle it starts from zero.
    if (!playing_) {
        cycleTime_ = 0.0f;
        emissionDebt_ = 0.0f;
    }
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Pause() { paused_ = true; }

// Ends emission only: particles already alive go on ageing until they expire, and clearing paused_
// lets them do so. Clear is what removes them at once.
void ParticleSystem::Stop() {
    playing_ = false;
    paused_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

// Works whether or not the system is playing. Particles beyond maxParticles are dropped, not held
// back for later.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0.0f) return;
    // Ageing comes first so that expired particles make room under maxParticles, and new ones are
    // first drawn at age 0 in their starting position.
    Age(dt);
    if (playing_) RunEmission(dt);
}

void ParticleSystem::RunEmission(float dt) {
    const float before = cycleTime_;
    cycleTime_ += dt;
    for (const auto& burst : bursts)
        if (burst.time >= before && burst.time < cycleTime_) Emit(burst.count);
    // Carries the fraction of a particle over to the next step. At 25 per second and a step of 0.1
    // s, 2.5 are owed: 2 are emitted and 0.5 stays, so the next step emits 3. Without this, low
    // rates at short steps would emit nothing.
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
        // Velocity changes before position, so the move already uses the new speed: from rest,
        // with gravity 1 and a step of 0.1 s, the speed is -0.981 and the drop 0.0981.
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
    // A zero direction cannot be normalised, so it falls back to up.
    Vec3 heading = glm::length(direction) > 0.0f ? glm::normalize(direction) : VEC3_UP;
    // At spread 1 the random offset can be up to 2 long, enough to outweigh the unit heading and
    // turn it any way; at 0 it vanishes. The tiny x term keeps an offset that exactly cancels the
    // heading from leaving a zero vector to normalise.
    heading = glm::normalize(heading + RandomInSphere() * (spread * 2.0f) + Vec3(1e-6f, 0.0f, 0.0f));
    p.velocity = t.TransformDirection(heading) * startSpeed;
    p.color = startColor;
    p.size = startSize;
    // The minimum keeps the division of age by lifetime in CollectDrawItems away from zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
    particles_.push_back(p);
}

Bounds ParticleSystem::WorldBounds() const {
    Bounds bounds;
    // Including the emitter gives the bounds a place even with no particles alive.
    bounds.Encapsulate(transform().position());
    for (const auto& p : particles_) {
        // Uses the larger of the birth and death sizes, and the full size where a quad's corner is
        // only about 0.71 of it from the centre, so the box holds for any camera angle.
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
        // Runs from 0 at birth towards 1, as Age removes particles that reach their lifetime.
        // Halfway, a size of 0.2 with an end factor of 3 is drawn 0.4 wide.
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
    // The whole system is sorted as one item by the emitter's depth; its particles are drawn in
    // list order, not by distance.
    out.push_back({&mesh_, &activeMaterial(), Mat4(1.0f), view.DepthOf(transform().position())});
}

}  // namespace Vantoro::Engine
