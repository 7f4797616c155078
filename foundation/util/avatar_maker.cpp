#include "foundation/util/avatar_maker.hpp"

#include "engine/core/log.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace brindlemark {

std::shared_ptr<brindle::Sprite> AvatarMaker::MakeAvatar(const brindle::Sprite& sprite) {
    const brindle::Texture& texture = sprite.GetTexture();
    const float ppu = sprite.PixelsPerUnit();
    const brindle::PixelRect& rect = sprite.Rect();
    // The sprite's rectangle with y counted from the texture's bottom, as the portrait's placement is given.
    const int left = static_cast<int>(rect.X / ppu);
    const int width = static_cast<int>(rect.Width / ppu);
    const int bottom = static_cast<int>((texture.Height() - rect.Y - rect.Height) / ppu);
    const int blockLeft = left + (width - AVATAR_WIDTH) / 2;
    const int blockBottom = bottom + AVATAR_BOTTOM;
    // The texture's rows run from the top: the block's top row lies AVATAR_HEIGHT rows above its bottom row.
    const int blockTop = texture.Height() - blockBottom - AVATAR_HEIGHT;
    std::vector<brindle::Texel> texels = texture.ReadBlock(blockLeft, blockTop, AVATAR_WIDTH, AVATAR_HEIGHT);

    // The bottom row reads as one flat line: every visible texel takes the colour of the row's first visible one.
    brindle::Texel* bottomRow = texels.data() + (AVATAR_HEIGHT - 1) * AVATAR_WIDTH;
    const brindle::Texel* first = nullptr;
    for (int x = 0; x < AVATAR_WIDTH; ++x) {
        brindle::Texel& texel = bottomRow[x];
        if (texel.A == 0) continue;
        if (!first)
            first = &texel;
        else
            texel = *first;
    }

    auto avatar = brindle::Texture::FromTexels(sprite.Name() + "/avatar", AVATAR_WIDTH, AVATAR_HEIGHT,
                                               std::move(texels), brindle::FilterMode::Point);
    brindle::SpriteSettings settings;
    settings.Name = sprite.Name() + "/avatar";
    return brindle::Sprite::Create(std::move(avatar), settings);
}

void AvatarMaker::Start() {
    auto* image = GetGameObject().GetComponent<brindle::Image>();
    if (!image || !image->GetSprite()) {
        brindle::Log::Warning("AvatarMaker on '" + GetGameObject().Name() + "' has no image sprite to cut");
        return;
    }
    image->SetSprite(MakeAvatar(*image->GetSprite()));
    if (auto* rect = GetGameObject().GetComponent<brindle::RectTransform>()) {
        rect->SetSizeWithCurrentAnchors(0, 40.0f);
        rect->SetSizeWithCurrentAnchors(1, 60.0f);
    }
    image->SetEnabled(true);
}

}  // namespace brindlemark
