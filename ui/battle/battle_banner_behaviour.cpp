/*
 * Picks a sprite key from the banner's look and state and copies it into the Image on the same
 * object, writing only when the key differs.
 */
#include "ui/battle/battle_banner_behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"

namespace brindlemark {

const std::string& BattleBannerBehaviour::CurrentSprite() const {
    static const std::string none;
    // Columns follow the state numbers 0, 1, 2, so Light stands before Dark here, unlike in the
    // field order: Level 2 with State 1 gives BannerSpriteLight2.
    const std::string* looks[4][3] = {
        {&BannerSpriteNormal1, &BannerSpriteLight1, &BannerSpriteDark1},
        {&BannerSpriteNormal2, &BannerSpriteLight2, &BannerSpriteDark2},
        {&BannerSpriteNormal3, &BannerSpriteLight3, &BannerSpriteDark3},
        {&BannerSpriteNormal4, &BannerSpriteLight4, &BannerSpriteDark4},
    };
    if (Level < 1 || Level > 4 || State < COMING || State > DONE) return none;
    return *looks[Level - 1][State];
}

void BattleBannerBehaviour::Update() {
    const std::string& sprite = CurrentSprite();
    if (sprite.empty()) return;
    auto* image = GetGameObject().GetComponent<brindle::Image>();
    if (image && image->SpriteKey != sprite) image->SpriteKey = sprite;
}

}  // namespace brindlemark
