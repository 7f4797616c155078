#pragma once

#include "engine/scene/component.hpp"

#include <memory>

namespace brindle {
class Sprite;
}

namespace brindlemark {

/// Cuts a small portrait out of the sprite of the UI image on its object, on its first frame: a block of
/// AVATAR_WIDTH x AVATAR_HEIGHT texels, centred across the sprite and AVATAR_BOTTOM texels above its bottom edge,
/// becomes a new point-filtered sprite shown at 40 x 60 canvas units.
class AvatarMaker : public brindle::Component {
public:
    static constexpr int AVATAR_WIDTH = 20;
    static constexpr int AVATAR_HEIGHT = 30;
    static constexpr int AVATAR_BOTTOM = 8;

    /// The portrait of a sprite, with the cut edge flattened; none for a null sprite.
    static std::shared_ptr<brindle::Sprite> MakeAvatar(const brindle::Sprite& sprite);

    void Start() override;
};

}  // namespace brindlemark
