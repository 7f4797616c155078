/*
 * Binds template keys to component members. Each Register call names a type, and the Field calls
 * chained to it pair a key with a pointer to the member that holds the value. Since templates are
 * written in these keys, a member can be renamed freely, while a changed key no longer matches the
 * templates that use it.
 */
#include "engine/render/render_types.hpp"

#include "engine/assets/type_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprite_trail.hpp"

namespace brindle {

void registerRenderTypes(TypeRegistry& registry) {
    // The sprite and the sorting layer are registered as names, not as a loaded sprite or an
    // index; RenderSystem has both resolved when it builds the world list.
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::spriteKey)
        .Field("sortingLayer", &SpriteRenderer::sortingLayer)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("color", &SpriteRenderer::color);
    registry.Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::background);
    registry.Register<SpriteTrail>("SpriteTrail")
        .Field("sprite", &SpriteTrail::spriteKey)
        .Field("time", &SpriteTrail::Time)
        .Field("minDistance", &SpriteTrail::MinDistance)
        .Field("startScale", &SpriteTrail::StartScale)
        .Field("endScale", &SpriteTrail::EndScale)
        .Field("startColor", &SpriteTrail::StartColor)
        .Field("endColor", &SpriteTrail::EndColor)
        .Field("emitting", &SpriteTrail::emitting)
        .Field("sortingLayer", &SpriteTrail::sortingLayer)
        .Field("sortingOrder", &SpriteTrail::sortingOrder);
    // Settings only: the live particles, the pending play and the time already emitted are
    // run-time state and stay out. Some of these members are private, which is why ParticleBurst
    // names this function as a friend.
    registry.Register<ParticleBurst>("ParticleBurst")
        .Field("sprite", &ParticleBurst::spriteKey)
        .Field("count", &ParticleBurst::Count)
        .Field("rate", &ParticleBurst::Rate)
        .Field("duration", &ParticleBurst::Duration)
        .Field("radius", &ParticleBurst::Radius)
        .Field("angle", &ParticleBurst::Angle)
        .Field("spread", &ParticleBurst::Spread)
        .Field("minSpeed", &ParticleBurst::MinSpeed)
        .Field("maxSpeed", &ParticleBurst::MaxSpeed)
        .Field("gravity", &ParticleBurst::Gravity)
        .Field("minLifetime", &ParticleBurst::MinLifetime)
        .Field("maxLifetime", &ParticleBurst::MaxLifetime)
        .Field("startScale", &ParticleBurst::StartScale)
        .Field("endScale", &ParticleBurst::EndScale)
        .Field("startColor", &ParticleBurst::StartColor)
        .Field("endColor", &ParticleBurst::EndColor)
        .Field("spin", &ParticleBurst::Spin)
        .Field("playOnEnable", &ParticleBurst::PlayOnEnable)
        .Field("seed", &ParticleBurst::Seed)
        .Field("sortingLayer", &ParticleBurst::sortingLayer)
        .Field("sortingOrder", &ParticleBurst::sortingOrder);
}

}  // namespace brindle
