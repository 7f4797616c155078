/*
 * Simulates short-lived particles and hands them out as world sprites. Enabling only marks a play
 * as pending; the next update starts it, moves the living particles, removes the expired ones and
 * then emits what the rate owes. Collecting reads the same particle list and derives scale and
 * colour from age.
 */
#include "engine/render/particle_burst.hpp"

#include "engine/di/container.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brindle {

void ParticleBurst::SetSprite(std::shared_ptr<Sprite> value) {
    sprite = std::move(value);
    // The key follows the sprite, so clearing the sprite also stops ResolveSprites from loading
    // the old one again.
    spriteKey = sprite ? sprite->Name() : std::string();
}

void ParticleBurst::Inject(Container& container) {
    if (SpriteLibrary* library = container.TryResolve<SpriteLibrary>()) ResolveSprites(*library);
}

void ParticleBurst::ResolveSprites(SpriteLibrary& library) {
    if (!sprite && !spriteKey.empty()) sprite = library.Get(spriteKey);
}

// Passing through 32 bits keeps a negative integer from being sign-extended: -1 seeds with
// 4294967295.
void ParticleBurst::Awake() { random.Seed(static_cast<uint64_t>(static_cast<uint32_t>(Seed))); }

void ParticleBurst::OnEnable() {
    // Played at the first frame rather than now: a pooled effect is switched on before it is moved to its new place.
    if (PlayOnEnable) playPending = true;
}

void ParticleBurst::OnDisable() {
    playPending = false;
    emitting = false;
    Clear();
}

// Restarts the emission clock and emits the first burst at once; living particles stay.
void ParticleBurst::Play() {
    playPending = false;
    emitting = Rate > 0.0f;
    emittedFor = 0.0f;
    owed = 0.0f;
    Emit(Count);
}

void ParticleBurst::Emit(int n) {
    const Vector3 origin = GetTransform().Position();
    constexpr float RADIANS = std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < n; ++i) {
        Particle particle;
        const float angle = (Angle + random.Range(-0.5f, 0.5f) * Spread) * RADIANS;
        const float speed = random.Range(MinSpeed, MaxSpeed);
        particle.Velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0.0f};
        particle.Position = origin;
        if (Radius > 0.0f) {
            const float around = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
            // The square root spreads particles evenly over the disc: 0.25 lands at half the
            // radius, which encloses a quarter of the area.
            const float distance = Radius * std::sqrt(random.Value());
            particle.Position.x += std::cos(around) * distance;
            particle.Position.y += std::sin(around) * distance;
        }
        // The floor keeps the division by lifetime in CollectSprites away from zero.
        particle.Lifetime = std::max(random.Range(MinLifetime, MaxLifetime), 0.001f);
        particle.Spin = Spin != 0.0f ? random.Range(-Spin, Spin) : 0.0f;
        particles.push_back(particle);
    }
}

void ParticleBurst::Update() {
    // Comes before the time check, so a pending play starts even while time stands still.
    if (playPending) Play();
    const float dt = GetScene().GetTime().DeltaTime();
    if (dt <= 0.0f) return;
    for (Particle& particle : particles) {
        particle.Age += dt;
        particle.Velocity.y += Gravity * dt;
        particle.Position.x += particle.Velocity.x * dt;
        particle.Position.y += particle.Velocity.y * dt;
        particle.Rotation += particle.Spin * dt;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
    if (!emitting) return;
    // The emission that falls due within this frame, carrying the fraction of a particle on to the next one.
    float window = dt;
    // With Duration 1 and 0.9 already emitted, a 0.25 frame counts for only 0.1.
    if (Duration > 0.0f) window = std::min(dt, Duration - emittedFor);
    emittedFor += dt;
    owed += Rate * std::max(window, 0.0f);
    // At Rate 10 a 0.25 frame owes 2.5: two are emitted and 0.5 is carried over.
    const int due = static_cast<int>(owed);
    owed -= static_cast<float>(due);
    Emit(due);
    if (Duration > 0.0f && emittedFor >= Duration) emitting = false;
}

void ParticleBurst::CollectSprites(std::vector<WorldSprite>& out) const {
    if (!sprite) return;
    for (const Particle& particle : particles) {
        const float t = std::clamp(particle.Age / particle.Lifetime, 0.0f, 1.0f);
        out.push_back({sprite.get(), particle.Position, StartScale + (EndScale - StartScale) * t, particle.Rotation,
                       Color::Lerp(StartColor, EndColor, t)});
    }
}

}  // namespace brindle
