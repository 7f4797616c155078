#pragma once

#include "engine/core/color.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "ui/shop/e_shop_resource.hpp"

#include <optional>
#include <string>
#include <vector>

namespace brindle {
class Image;
class Text;
}  // namespace brindle

namespace brindlemark {

/// One amount of one resource with its icon ("Shop\ShopResource"): the price widget of shop cards, info windows
/// and quest rewards.
class ShopResourceBehaviour : public brindle::Component {
public:
    brindle::Ref<brindle::Image> IconImage;
    brindle::Ref<brindle::Text> ValueText;
    /// Icon sprite keys indexed by EShopResource.
    std::vector<std::string> sprites;
    brindle::Color DefaultColor = brindle::Color::White();
    brindle::Color NotEnoughColor = brindle::Color::White();

    /// The icon of the resource and the amount in decimal.
    void SetResource(EShopResource type, int value);
    /// Colours the amount as not enough (true) or as the default (false).
    void SetNotEnoughResource(bool value);

    /// The resource of a price code ("AU", "FD", "SC"); none for any other code.
    static std::optional<EShopResource> FromCode(const std::string& code);
};

}  // namespace brindlemark
