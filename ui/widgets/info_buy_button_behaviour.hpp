#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace brindle {
class GameObject;
}  // namespace brindle

namespace brindlemark {

/// The buy button of the info windows: shows whether the player can buy, and the "not enough" panel on demand.
class InfoBuyButtonBehaviour : public brindle::Component {
public:
    brindle::Ref<brindle::GameObject> Glow;
    brindle::Ref<brindle::GameObject> CanBuy;
    brindle::Ref<brindle::GameObject> CanNotBuy;
    brindle::Ref<brindle::GameObject> NotEnoughPanel;

    /// Keeps the state: Glow and CanBuy shown when it is true, CanNotBuy when it is false; the panel hidden.
    void SetState(bool canBuy);
    bool IsCanBuy() const { return _state; }
    /// Shows the "not enough" panel with its appearing animation from the start.
    void ShowEnoughPanel();

private:
    bool _state = false;
};

}  // namespace brindlemark
