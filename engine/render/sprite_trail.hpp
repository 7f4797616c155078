#pragma once

#include "engine/core/color.hpp"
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

/// A fading trace behind a moving object (a shot's trail): after every frame it stamps its sprite at its object's
/// world position, at most `MinDistance` apart, and each stamp lives `Time` seconds of game time, going from the
/// start scale and colour (newest) to the end ones (oldest). While game time is stopped the trail stands still.
/// Drawn by the render system (IWorldSpriteSource) with the sorting layer and order of a sprite renderer.
///
/// A trail made inactive or disabled loses its stamps, so a pooled object used again starts without the trace of
/// its last flight. Template fields: "sprite", "time", "minDistance", "startScale", "endScale", "startColor",
/// "endColor", "emitting", "sortingLayer", "sortingOrder".
class SpriteTrail final : public Component, public IInjectable, public IWorldSpriteSource {
public:
    /// One stamp: where it was left (world units) and how long ago (game-time seconds).
    struct Point {
        Vector3 Position;
        float Age = 0.0f;
    };

    /// Seconds of game time a stamp lives (default 0.3; 0 or less leaves none).
    float Time = 0.3f;
    /// World units the object must move before the next stamp (default 4).
    float MinDistance = 4.0f;
    /// Sprite scale of the newest and of the oldest stamp (default 1 and 0.2).
    float StartScale = 1.0f;
    float EndScale = 0.2f;
    /// Tint of the newest and of the oldest stamp (default opaque white and transparent white).
    Color StartColor = Color::White();
    Color EndColor = Color::White().WithAlpha(0.0f);

    /// Drops every stamp at once; new ones follow while it emits.
    void Clear() { points.clear(); }
    /// Leaves no further stamps; those there fade out over their time.
    void Stop() { emitting = false; }
    /// Leaves stamps again after Stop (the default state).
    void Play() { emitting = true; }
    bool Emitting() const { return emitting; }

    /// The live stamps, oldest first.
    const std::vector<Point>& Points() const { return points; }

    /// The sprite key ("Sprites/Fx/Trail"); empty draws nothing. Setting a sprite sets the key to its name.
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
    void LateUpdate() override;
    void OnDisable() override { Clear(); }

private:
    friend void registerRenderTypes(TypeRegistry& registry);

    std::string spriteKey;
    std::shared_ptr<Sprite> sprite;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool emitting = true;
    std::vector<Point> points;
};

}  // namespace brindle
