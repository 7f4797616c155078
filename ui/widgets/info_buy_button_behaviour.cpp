#include "ui/widgets/info_buy_button_behaviour.hpp"

#include "engine/scene/game_object.hpp"

namespace brindlemark {

namespace {
void show(const brindle::Ref<brindle::GameObject>& object, bool state) {
    if (brindle::GameObject* o = object.Get()) o->SetActive(state);
}
}  // namespace

void InfoBuyButtonBehaviour::SetState(bool canBuy) {
    _state = canBuy;
    show(Glow, canBuy);
    show(CanBuy, canBuy);
    show(CanNotBuy, !canBuy);
    show(NotEnoughPanel, false);
}

void InfoBuyButtonBehaviour::ShowEnoughPanel() {
    // Hiding first restarts the panel's animator when it is shown again.
    show(NotEnoughPanel, false);
    show(NotEnoughPanel, true);
}

}  // namespace brindlemark
