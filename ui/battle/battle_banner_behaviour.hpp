#pragma once

#include "engine/scene/component.hpp"

#include <string>

namespace brindlemark {

/// One wave's banner on the battle panel. Every frame its image shows the sprite of its look (Level 1..4) and
/// state (0 coming: Normal, 1 running: Light, 2 done: Dark); any other level or state leaves the sprite as it is.
class BattleBannerBehaviour : public brindle::Component {
public:
    static constexpr int COMING = 0;
    static constexpr int RUNNING = 1;
    static constexpr int DONE = 2;

    // Set in the template: sprite resource keys, Normal, Dark and Light for each of the four looks.
    std::string BannerSpriteNormal1;
    std::string BannerSpriteDark1;
    std::string BannerSpriteLight1;
    std::string BannerSpriteNormal2;
    std::string BannerSpriteDark2;
    std::string BannerSpriteLight2;
    std::string BannerSpriteNormal3;
    std::string BannerSpriteDark3;
    std::string BannerSpriteLight3;
    std::string BannerSpriteNormal4;
    std::string BannerSpriteDark4;
    std::string BannerSpriteLight4;

    /// The look, 1..4.
    int Level = 1;
    /// COMING, RUNNING or DONE.
    int State = COMING;

    /// The sprite key for the current look and state; empty for values outside them.
    const std::string& CurrentSprite() const;

protected:
    void Update() override;
};

}  // namespace brindlemark
