/*
 * Keeps a renderer's sprite and its resource key in step: a sprite set directly gives its name as
 * the key, while a key on its own becomes a sprite once a library is at hand.
 */
#include "engine/render/sprite_renderer.hpp"

#include "engine/di/container.hpp"
#include "engine/render/sprite_library.hpp"

namespace brindle {

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> value) {
    sprite = std::move(value);
    spriteKey = sprite ? sprite->Name() : std::string();
}

void SpriteRenderer::SetSprite(std::string_view key, SpriteLibrary& library) {
    spriteKey = std::string(key);
    sprite = spriteKey.empty() ? nullptr : library.Get(spriteKey);
}

void SpriteRenderer::ResolveSprite(SpriteLibrary& library) {
    // A sprite already there wins, so repeated calls do not look it up again.
    if (!sprite && !spriteKey.empty()) sprite = library.Get(spriteKey);
}

void SpriteRenderer::Inject(Container& container) {
    if (SpriteLibrary* library = container.TryResolve<SpriteLibrary>()) ResolveSprite(*library);
}

}  // namespace brindle
