#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"

#include <memory>

namespace brindle {
class GameObject;
class Text;
}  // namespace brindle

namespace brindlemark {

class DefendersManager;
class DefendersPersistentsChangedEvent;
class GameModelService;
class LocalizationService;
class SoundManager;
class UiService;

/// The confirmation of healing every wounded defender for scrolls ("TowerMenu/MassHealingConfirm", parameter
/// MassHealingConfirmParams). It follows the healing as it happens: it closes once nobody is wounded and shows
/// the new price otherwise.
class MassHealingConfirmBehaviour : public BackstackHandlerBehaviour, public brindle::IInjectable {
public:
    /// The screen's key, written with a forward slash.
    static constexpr const char* KEY = "TowerMenu/MassHealingConfirm";
    /// What tells the player that the backend refused the heal: the trainer's short message with this text key.
    static constexpr const char* REFUSED_SCREEN = "TrainerMessage";
    static constexpr const char* REFUSED_TEXT = "mass-healing-refused";

    brindle::Ref<brindle::Text> DescText;
    /// The confirm button's highlight.
    brindle::Ref<brindle::GameObject> Glow;

    MassHealingConfirmBehaviour();
    ~MassHealingConfirmBehaviour() override;

    /// Resolves the screens, the sound (when the scene has one), the localisation, the defenders and the player
    /// model; subscribes the defender records' changes.
    void Inject(brindle::Container& container) override;

    void HandleConfirmButtonClick();
    void HandleBackButtonClick();

    bool NotEnoughScrolls() const { return _notEnoughScrolls; }

protected:
    void Start() override;
    void handleDestroy() override;

private:
    bool handleDefendersChanged(const DefendersPersistentsChangedEvent& message);
    void show(int scrolls, int price);
    void playSound();

    UiService* _uiService = nullptr;
    SoundManager* _soundManager = nullptr;
    DefendersManager* _defendersManager = nullptr;
    const LocalizationService* _localizationService = nullptr;
    const GameModelService* _gameModelService = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    bool _notEnoughScrolls = false;
};

}  // namespace brindlemark
