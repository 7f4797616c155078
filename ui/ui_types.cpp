#include "ui/ui_types.hpp"

#include "engine/assets/type_registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_method_registry.hpp"
#include "ui/tower_menu/delete_bin_behaviour.hpp"
#include "ui/tower_menu/drag_object_behaviour.hpp"
#include "ui/tower_menu/drag_slot_behaviour.hpp"
#include "ui/widgets/button_hint.hpp"
#include "ui/widgets/flag_button_behaviour.hpp"
#include "ui/widgets/flag_button_group_behaviour.hpp"
#include "ui/widgets/health_bar_behaviour.hpp"
#include "ui/widgets/hint.hpp"
#include "ui/widgets/info_buy_button_behaviour.hpp"
#include "ui/widgets/tab_control_behaviour.hpp"
#include "ui/widgets/tagged_touch_event_handler_behaviour.hpp"
#include "ui/widgets/tagged_touch_handler_behaviour.hpp"
#include "ui/widgets/vignetting_script.hpp"

namespace brindlemark {

namespace {

void registerWidgetTypes(brindle::TypeRegistry& registry) {
    registry.Register<FlagButtonBehaviour>("FlagButtonBehaviour")
        .Field("Toggled", &FlagButtonBehaviour::Toggled)
        .Field("Untoggled", &FlagButtonBehaviour::Untoggled)
        .Field("Disabled", &FlagButtonBehaviour::Disabled)
        .Field("ToggledIcon", &FlagButtonBehaviour::ToggledIcon)
        .Field("UntoggledIcon", &FlagButtonBehaviour::UntoggledIcon)
        .Field("Icon", &FlagButtonBehaviour::Icon);
    registry.Register<FlagButtonGroupBehaviour>("FlagButtonGroupBehaviour");
    registry.Register<TabControlBehaviour>("TabControlBehaviour");
    registry.Register<TaggedTouchHandlerBehaviour>("TaggedTouchHandlerBehaviour")
        .Field("Tag", &TaggedTouchHandlerBehaviour::Tag);
    registry.Register<TaggedTouchEventHandlerBehaviour>("TaggedTouchEventHandlerBehaviour")
        .Field("Tag", &TaggedTouchEventHandlerBehaviour::Tag)
        .Field("Bus", &TaggedTouchEventHandlerBehaviour::Bus);
    // The template key is the hint's own name; the member has another so that it does not hide the class.
    registry.Register<ButtonHint>("ButtonHint").Field("Hint", &ButtonHint::HintToPlay);
    registry.Register<Hint>("Hint");
    registry.Register<HealthBarBehaviour>("HealthBarBehaviour")
        .Field("FillImage", &HealthBarBehaviour::FillImage)
        .Field("PartFillSprite", &HealthBarBehaviour::PartFillSprite)
        .Field("FullFillSprite", &HealthBarBehaviour::FullFillSprite);
    registry.Register<InfoBuyButtonBehaviour>("InfoBuyButtonBehaviour")
        .Field("Glow", &InfoBuyButtonBehaviour::Glow)
        .Field("CanBuy", &InfoBuyButtonBehaviour::CanBuy)
        .Field("CanNotBuy", &InfoBuyButtonBehaviour::CanNotBuy)
        .Field("NotEnoughPanel", &InfoBuyButtonBehaviour::NotEnoughPanel);
    registry.Register<VignettingScript>("VignettingScript");
}

void registerDragTypes(brindle::TypeRegistry& registry) {
    registry.Register<DragObjectBehaviour>("DragObjectBehaviour")
        .Field("Tag", &DragObjectBehaviour::Tag)
        .Field("Exchange", &DragObjectBehaviour::Exchange)
        .Field("Selection", &DragObjectBehaviour::Selection);
    registry.Register<DragSlotBehaviour>("DragSlotBehaviour")
        .Field("Tag", &DragSlotBehaviour::Tag)
        .Field("BackgroundImage", &DragSlotBehaviour::BackgroundImage)
        .Field("GlareImage", &DragSlotBehaviour::GlareImage)
        .Field("PlusImage", &DragSlotBehaviour::PlusImage)
        .Field("LightImage", &DragSlotBehaviour::LightImage)
        .Field("BannerImage", &DragSlotBehaviour::BannerImage);
    registry.Register<DeleteBinBehaviour>("DeleteBinBehaviour")
        .Field("BackgroundImage", &DeleteBinBehaviour::BackgroundImage)
        .Field("LightImage", &DeleteBinBehaviour::LightImage);
}

}  // namespace

void registerUiTypes(brindle::TypeRegistry& registry) {
    registerWidgetTypes(registry);
    registerDragTypes(registry);
}

void registerUiMethods(brindle::UiMethodRegistry& methods) {
    methods.Register<FlagButtonBehaviour>("FlagButtonBehaviour", "HandleTouch",
                                          [](FlagButtonBehaviour& c, const std::string&) { c.HandleTouch(); });
    methods.Register<TaggedTouchHandlerBehaviour>(
        "TaggedTouchHandlerBehaviour", "HandleClick",
        [](TaggedTouchHandlerBehaviour& c, const std::string&) { c.HandleClick(); });
    methods.Register<TaggedTouchEventHandlerBehaviour>(
        "TaggedTouchEventHandlerBehaviour", "OnTouch",
        [](TaggedTouchEventHandlerBehaviour& c, const std::string&) { c.OnTouch(); });
    methods.Register<DragObjectBehaviour>("DragObjectBehaviour", "PointerDown",
                                          [](DragObjectBehaviour& c, const std::string&) { c.PointerDown(); });
    methods.Register<DragObjectBehaviour>("DragObjectBehaviour", "PointerUp",
                                          [](DragObjectBehaviour& c, const std::string&) { c.PointerUp(); });
}

}  // namespace brindlemark
