#pragma once

#include "engine/core/color.hpp"
#include "engine/core/random.hpp"
#include "engine/core/vector3.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/render/i_world_sprite_source.hpp"
#include "engine/scene/component.hpp"

#include <memory>
#include <string>
#include <vector>

namespace brindle {

class Sprite;
class TypeRegistry;

/// Small sprite particles thrown out from its object (explosions, sparks, snow, spell glows): `Count` at once when
/// it plays, then `Rate` per second for `Duration` seconds (0 or less: until stopped). Each particle flies from the
/// object's world position (plus a random offset within `Radius`) in a direction within `Spread` degrees around
/// `Angle` (degrees, 90 = up) at a speed between the two speed bounds, falls by `Gravity` (world units/s^2, y), and
/// over its life (between the two lifetime bounds) goes from the start scale and colour to the end ones. Particles
/// live in world space: moving the object later does not move those already out. Everything runs on game time, so
/// while it is stopped the particles stand still.
///
/// Drawn by the render system (IWorldSpriteSource) with the sorting layer and order of a sprite renderer. Made
/// active (or enabled) it plays at its next frame when `PlayOnEnable` is set (so from where it has been placed by
/// then, also while game time is stopped); made inactive it loses its particles, so a pooled effect used again
/// starts clean. Its draws come from its own generator (`Seed`), never the game's shared one.
///
/// Template fields: "sprite", "count", "rate", "duration", "radius", "angle", "spread", "minSpeed", "maxSpeed",
/// "gravity", "minLifetime", "maxLifetime", "startScale", "endScale", "startColor", "endColor", "spin",
/// "playOnEnable", "seed", "sortingLayer", "sortingOrder".
class ParticleBurst final : public Component, public IInjectable, public IWorldSpriteSource {
public:
    /// One live particle: world position, velocity (units/s), age and lifetime (game-time seconds), turn (degrees).
    struct Particle {
        Vector3 Position;
        Vector3 Velocity;
        float Age = 0.0f;
        float Lifetime = 1.0f;
        float Rotation = 0.0f;
        float Spin = 0.0f;
    };

    /// Particles emitted at once by Play (default 12).
    int Count = 12;
    /// Particles per second after that while it emits (default 0: none).
    float Rate = 0.0f;
    /// Seconds of emission at `Rate` after Play; 0 or less emits until Stop (default 0).
    float Duration = 0.0f;
    /// World units around the object within which particles start (default 0).
    float Radius = 0.0f;
    /// Direction in degrees (0 = right, 90 = up) and the full width of the cone around it (default 90 and 360).
    float Angle = 90.0f;
    float Spread = 360.0f;
    /// Speed bounds in world units per second (default 40 and 120).
    float MinSpeed = 40.0f;
    float MaxSpeed = 120.0f;
    /// Vertical acceleration, world units per second squared (default 0; negative falls).
    float Gravity = 0.0f;
    /// Lifetime bounds in game-time seconds (default 0.4 and 0.8).
    float MinLifetime = 0.4f;
    float MaxLifetime = 0.8f;
    /// Sprite scale at birth and at the end of life (default 1 and 0.3).
    float StartScale = 1.0f;
    float EndScale = 0.3f;
    /// Tint at birth and at the end of life (default opaque white and transparent white).
    Color StartColor = Color::White();
    Color EndColor = Color::White().WithAlpha(0.0f);
    /// Largest turn rate in degrees per second, drawn per particle in [-Spin, Spin] (default 0).
    float Spin = 0.0f;
    /// Play on becoming active or enabled (default true).
    bool PlayOnEnable = true;
    /// Seed of the burst's own generator (default 1).
    int Seed = 1;

    /// Emits `Count` particles now and starts emitting at `Rate`.
    void Play();
    /// Emits n particles now.
    void Emit(int n);
    /// Emits no more; the particles out live their lives.
    void Stop() { emitting = false; }
    /// Removes every live particle at once (emission goes on if it was on).
    void Clear() { particles.clear(); }

    /// True while it emits at `Rate`.
    bool Emitting() const { return emitting; }
    /// True while it emits or has a live particle.
    bool IsAlive() const { return emitting || !particles.empty(); }
    const std::vector<Particle>& Particles() const { return particles; }

    /// The sprite key; empty draws nothing. Setting a sprite sets the key to its name.
    const std::string& SpriteKey() const { return spriteKey; }
    void SetSprite(std::shared_ptr<Sprite> value);
    void SetSortingLayerName(std::string name) { sortingLayer = std::move(name); }
    void SetSortingOrder(int order) { sortingOrder = order; }

    void Inject(Container& container) override;
    void ResolveSprites(SpriteLibrary& library) override;
    void CollectSprites(std::vector<WorldSprite>& out) const override;
    const std::string& SortingLayerName() const override { return sortingLayer; }
    int SortingOrder() const override { return sortingOrder; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void registerRenderTypes(TypeRegistry& registry);

    std::string spriteKey;
    std::shared_ptr<Sprite> sprite;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool emitting = false;
    bool playPending = false;
    float emittedFor = 0.0f;
    float owed = 0.0f;
    Random random;
    std::vector<Particle> particles;
};

}  // namespace brindle
