/*
 * Records where an object has been as a list of ageing stamps and turns them into sprites to draw.
 * `LateUpdate` ages and drops stamps before it may add one, and `CollectSprites` only reads the
 * list, working out scale and colour from each stamp's age.
 */
#include "engine/render/sprite_trail.hpp"

#include "engine/di/container.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>

namespace brindle {

void SpriteTrail::SetSprite(std::shared_ptr<Sprite> value) {
    sprite = std::move(value);
    spriteKey = sprite ? sprite->Name() : std::string();
}

void SpriteTrail::Inject(Container& container) {
    if (SpriteLibrary* library = container.TryResolve<SpriteLibrary>()) ResolveSprites(*library);
}

void SpriteTrail::ResolveSprites(SpriteLibrary& library) {
    if (!sprite && !spriteKey.empty()) sprite = library.Get(spriteKey);
}

void SpriteTrail::LateUpdate() {
    const float dt = GetScene().GetTime().DeltaTime();
    // A stopped clock freezes the trace as it is: no ageing, and no stamps for a move made while it stood.
    if (dt <= 0.0f) return;
    for (Point& point : points) point.Age += dt;
    // Erasing keeps the order, so the last stamp is still the newest, which the distance test
    // below relies on.
    std::erase_if(points, [this](const Point& point) { return point.Age >= Time; });
    if (!emitting || Time <= 0.0f) return;
    const Vector3 position = GetTransform().Position();
    if (!points.empty()) {
        const Vector3 last = points.back().Position;
        const float dx = position.x - last.x;
        const float dy = position.y - last.y;
        // Compares squares to avoid a root, and ignores z. With MinDistance 4, a move of (3, 2)
        // gives 13 < 16 and leaves no stamp; (4, 0) gives 16 and does.
        if (dx * dx + dy * dy < MinDistance * MinDistance) return;
    }
    points.push_back({position, 0.0f});
}

void SpriteTrail::CollectSprites(std::vector<WorldSprite>& out) const {
    if (!sprite || Time <= 0.0f) return;
    for (const Point& point : points) {
        // At age 0.15 of 0.3 seconds t is 0.5, and a scale going from 1 to 0.2 is 0.6.
        const float t = std::clamp(point.Age / Time, 0.0f, 1.0f);
        // The entry holds a plain pointer, valid only while something, such as this trail, keeps
        // the sprite alive.
        out.push_back({sprite.get(), point.Position, StartScale + (EndScale - StartScale) * t, 0.0f,
                       Color::Lerp(StartColor, EndColor, t)});
    }
}

}  // namespace brindle
