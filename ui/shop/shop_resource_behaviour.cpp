/*
 * Fills one price widget. SetResource uses the enum's numeric value as the icon index and writes
 * the amount, SetNotEnoughResource changes only the colour of that amount, and FromCode maps a
 * price code to the enum.
 */
#include "ui/shop/shop_resource_behaviour.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace brindlemark {

void ShopResourceBehaviour::SetResource(EShopResource type, int value) {
    const auto index = static_cast<size_t>(type);
    // An index past the end of sprites keeps the icon already shown; the amount below is still
    // written.
    if (brindle::Image* icon = IconImage.Get(); icon && index < sprites.size()) icon->SpriteKey = sprites[index];
    if (brindle::Text* text = ValueText.Get()) text->SetText(std::to_string(value));
}

void ShopResourceBehaviour::SetNotEnoughResource(bool value) {
    if (brindle::Text* text = ValueText.Get()) text->Tint = value ? NotEnoughColor : DefaultColor;
}

// The match is exact and case-sensitive, so "au" gives nullopt.
std::optional<EShopResource> ShopResourceBehaviour::FromCode(const std::string& code) {
    if (code == "AU") return EShopResource::Gold;
    if (code == "FD") return EShopResource::Food;
    if (code == "SC") return EShopResource::Scrolls;
    return std::nullopt;
}

}  // namespace brindlemark
