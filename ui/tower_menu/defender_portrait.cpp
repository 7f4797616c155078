/*
 * Builds a throwaway figure from a template, copies the texels under its image's sprite into a
 * texture of its own, wraps them in a new sprite and destroys the figure. The result depends on
 * the new texture, not on the figure, so the caller can keep it for as long as it likes.
 */
#include "ui/tower_menu/defender_portrait.hpp"

#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/ui_factory.hpp"

#include <utility>

namespace brindlemark {

std::shared_ptr<brindle::Sprite> DefenderPortrait::Make(UiFactory& factory, const std::string& kind) {
    brindle::GameObject* figure = factory.Create(
        FactoryDescriptionBuilder::Object(EFactoryType::UI).Template(std::string(FIGURES_FOLDER) + kind).Build());
    // Nothing was created, so there is nothing to destroy on this path.
    if (!figure) return nullptr;
    std::shared_ptr<brindle::Sprite> portrait;
    const brindle::Image* image = figure->GetComponentInChildren<brindle::Image>(true);
    if (image && image->GetSprite()) {
        const brindle::Sprite& sprite = *image->GetSprite();
        // The block is read in texels, so a figure drawn at more than one texel per unit keeps its whole
        // rectangle, and the portrait keeps the figure's texels per unit.
        const brindle::PixelRect& rect = sprite.Rect();
        auto texture = brindle::Texture::FromTexels(
            sprite.Name() + "/portrait", static_cast<int>(rect.Width), static_cast<int>(rect.Height),
            sprite.GetTexture().ReadBlock(static_cast<int>(rect.X), static_cast<int>(rect.Y),
                                          static_cast<int>(rect.Width), static_cast<int>(rect.Height)),
            brindle::FilterMode::Point);
        brindle::SpriteSettings settings;
        settings.Name = sprite.Name() + "/portrait";
        // A pivot of zero on both axes, whatever pivot the figure's own sprite had.
        settings.PivotX = 0.0f;
        settings.PivotY = 0.0f;
        settings.PixelsPerUnit = sprite.PixelsPerUnit();
        portrait = brindle::Sprite::Create(std::move(texture), settings);
    }
    // Reached with or without a portrait, so the temporary figure never stays behind. It must
    // follow the last use of image, sprite and rect, which are all reached through the figure.
    figure->Destroy();
    return portrait;
}

}  // namespace brindlemark
