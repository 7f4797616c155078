/*
 * Turns a price into a row of tinted widgets. For each entry it maps the code to a resource type,
 * compares the player's stock with the amount, then has the UI factory build a widget under the
 * panel and fills it. Inject has to run before ShowPrice, which otherwise adds nothing.
 */
#include "ui/widgets/info_price_tag_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/text.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/models/player_properties_model.hpp"
#include "ui/shop/shop_resource_behaviour.hpp"

namespace brindlemark {

void InfoPriceTagBehaviour::Inject(brindle::Container& container) { _uiFactory = &container.Resolve<UiFactory>(); }

void InfoPriceTagBehaviour::ShowPrice(const OrderedMap<std::string, int>& price,
                                      const PlayerPropertiesModel& properties) {
    brindle::GameObject* panel = ResourcesPanel.Get();
    if (!panel || !_uiFactory) return;
    for (const auto& [code, amount] : price) {
        // These defaults hold for a code that no branch below matches.
        EShopResource type = EShopResource::Gold;
        bool enough = false;
        if (code == "AU") {
            // An exact stock is enough: 50 gold covers a price of 50, 49 does not.
            enough = properties.Gold >= amount;
        } else if (code == "FD") {
            type = EShopResource::Food;
            enough = properties.Food >= amount;
        } else if (code == "SC") {
            type = EShopResource::Scrolls;
            enough = properties.Scrolls >= amount;
        }
        brindle::GameObject* widget = _uiFactory->Create(FactoryDescriptionBuilder::Object(EFactoryType::UI)
                                                             .Template(RESOURCE_TEMPLATE)
                                                             .Parent(panel)
                                                             .AtPosition({0, 0, 0})
                                                             .Build());
        ShopResourceBehaviour* resource = widget ? widget->GetComponent<ShopResourceBehaviour>() : nullptr;
        // A widget that was not built and one without the component are treated alike: the
        // remaining entries are still shown.
        if (!resource) continue;
        resource->SetResource(type, amount);
        if (brindle::Text* text = resource->ValueText.Get()) text->Tint = enough ? EnoughColor : NotEnoughColor;
    }
}

}  // namespace brindlemark
