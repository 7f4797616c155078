#pragma once

#include "engine/core/color.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/util/ordered_map.hpp"

#include <string>

namespace brindle {
class GameObject;
}  // namespace brindle

namespace brindlemark {

struct PlayerPropertiesModel;
class UiFactory;

/// The price tag of the info windows in shop mode: one "Shop\ShopResource" widget per price entry.
class InfoPriceTagBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    static constexpr const char* RESOURCE_TEMPLATE = "Shop\\ShopResource";

    brindle::Color EnoughColor = brindle::Color::White();
    brindle::Color NotEnoughColor = brindle::Color::White();
    /// Parent of the price widgets.
    brindle::Ref<brindle::GameObject> ResourcesPanel;

    /// Resolves the UI factory.
    void Inject(brindle::Container& container) override;
    /// Adds one widget per entry, in the price's order, coloured by whether the player has that much: "AU"
    /// gold, "FD" food, "SC" scrolls; any other code shows as gold that is never enough. Earlier widgets stay.
    void ShowPrice(const OrderedMap<std::string, int>& price, const PlayerPropertiesModel& properties);

private:
    UiFactory* _uiFactory = nullptr;
};

}  // namespace brindlemark
