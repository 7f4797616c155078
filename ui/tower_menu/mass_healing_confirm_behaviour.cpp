#include "ui/tower_menu/mass_healing_confirm_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/defenders_persistents_changed_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "foundation/ui/trainer_message_params.hpp"
#include "progression/defenders_manager.hpp"
#include "ui/tower_menu/mass_healing_confirm_params.hpp"

namespace brindlemark {

MassHealingConfirmBehaviour::MassHealingConfirmBehaviour() = default;
MassHealingConfirmBehaviour::~MassHealingConfirmBehaviour() = default;

void MassHealingConfirmBehaviour::Inject(brindle::Container& container) {
    _uiService = &container.Resolve<UiService>();
    _soundManager = container.TryResolve<SoundManager>();
    _localizationService = &container.Resolve<LocalizationService>();
    _defendersManager = &container.Resolve<DefendersManager>();
    _gameModelService = &container.Resolve<GameModelService>();
    _subscriptions = std::make_unique<SubscriptionHolder>(container.Resolve<EventService>());
    _subscriptions->Subscribe(this, &MassHealingConfirmBehaviour::handleDefendersChanged);
}

void MassHealingConfirmBehaviour::handleDestroy() { _subscriptions.reset(); }

void MassHealingConfirmBehaviour::playSound() {
    if (_soundManager) _soundManager->SoundPlayByType("Button_3");
}

void MassHealingConfirmBehaviour::Start() {
    const auto* params = std::any_cast<MassHealingConfirmParams>(&Parameter);
    show(params ? params->Scrolls : _gameModelService->PlayerModel.Properties.Scrolls,
         params ? params->Price : _defendersManager->GetMassHealingCost());
}

void MassHealingConfirmBehaviour::show(int scrolls, int price) {
    // The state follows the price each time, so a lower price that the scrolls now cover lets the player confirm.
    _notEnoughScrolls = scrolls < price;
    brindle::Text* text = DescText.Get();
    if (_notEnoughScrolls) {
        if (text)
            text->SetText(_localizationService->Localize("mass-healing-confirm-desc-not-enough", price) + "\n" +
                          _localizationService->Localize("mass-healing-confirm-not-enough-scrolls"));
    } else if (text) {
        text->SetText(_localizationService->Localize("mass-healing-confirm-desc", price));
    }
    if (brindle::GameObject* glow = Glow.Get()) glow->SetActive(!_notEnoughScrolls);
}

void MassHealingConfirmBehaviour::HandleConfirmButtonClick() {
    if (_notEnoughScrolls) return;
    playSound();
    // The backend heals after the screen has gone. A refusal changes nothing but is told to the player by the
    // trainer, since this screen can no longer say it.
    DefendersManager& defenders = *_defendersManager;
    UiService* screens = _uiService;
    screens->PopBackstack();
    defenders.BuyAllDefendersHeal(
        [screens](const std::string&) { screens->AddToBackstack(REFUSED_SCREEN, TrainerMessageParams{REFUSED_TEXT}); });
}

void MassHealingConfirmBehaviour::HandleBackButtonClick() {
    SoundManager* sound = _soundManager;
    _uiService->PopBackstack();
    if (sound) sound->SoundPlayByType("Button_3");
}

bool MassHealingConfirmBehaviour::handleDefendersChanged(const DefendersPersistentsChangedEvent&) {
    // Only while open on top: a change that comes as the screen closes (the heal answered inside the call) must
    // not close the screen below.
    if (_uiService->Top() != this) return true;
    if (_defendersManager->GetWoundedAmount() <= 0) {
        _uiService->PopBackstack();
        return true;
    }
    const auto* params = std::any_cast<MassHealingConfirmParams>(&Parameter);
    show(params ? params->Scrolls : _gameModelService->PlayerModel.Properties.Scrolls,
         _defendersManager->GetMassHealingCost());
    return true;
}

}  // namespace brindlemark
