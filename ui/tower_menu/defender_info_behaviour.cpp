/*
 * The view side of the defender window. handleInitialize copies the defender from the parameter
 * and builds the presenter, which gets this window as its view; button presses and frame updates
 * go to the presenter, and the Update and Enable methods here write its results into the widgets.
 * Inject has to come first, because the presenter is built from the resolved services. Without a
 * valid parameter there is no presenter, and the calls that forward to it do nothing.
 */
#include "ui/tower_menu/defender_info_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/util/log_util.hpp"
#include "foundation/util/time_util.hpp"
#include "progression/defenders_manager.hpp"
#include "ui/tower_menu/defender_portrait.hpp"
#include "ui/tower_menu/tower_menu_defender_info_params.hpp"
#include "ui/tower_menu/tower_menu_defender_info_result.hpp"

#include <string>
#include <vector>

namespace brindlemark {

namespace {
// Template references may be unset, so the helpers skip a missing widget and callers need no check
// of their own.
void setText(const brindle::Ref<brindle::Text>& text, const std::string& value) {
    if (brindle::Text* t = text.Get()) t->SetText(value);
}
// Switches a single component, unlike show, which is used here for whole game objects such as the
// buttons.
template <class T>
void enable(const brindle::Ref<T>& component, bool enabled) {
    if (T* c = component.Get()) c->SetEnabled(enabled);
}
}  // namespace

DefenderInfoBehaviour::DefenderInfoBehaviour() = default;
DefenderInfoBehaviour::~DefenderInfoBehaviour() = default;

void DefenderInfoBehaviour::Inject(brindle::Container& container) {
    // The base goes first because the event service used in the last line is inherited and not
    // resolved here.
    InfoWindowBehaviour::Inject(container);
    _localizationService = &container.Resolve<LocalizationService>();
    _uiFactory = &container.Resolve<UiFactory>();
    _defendersManager = &container.Resolve<DefendersManager>();
    _balanceService = &container.Resolve<BalanceService>();
    _eventService->SendMessage(TutorialTriggerEvent(ETutorialTrigger::DefenderInfo));
}

void DefenderInfoBehaviour::handleInitialize() {
    const auto* params = std::any_cast<TowerMenuDefenderInfoParams>(&Parameter);
    if (!params) {
        LogUtil::Error("The defender info window was opened without a defender");
        return;
    }
    _model = params->DefenderModel;
    _persistent = params->DefenderPersistent;
    // The presenter receives the clock at this point, so a SetClock call after this does not reach
    // it.
    _presenter = std::make_unique<TowerMenuDefenderInfoPresenter>(*this, *_model, _persistent, *_localizationService,
                                                                  *_eventService, *_gameModelService,
                                                                  *_defendersManager, *_balanceService, _clock);
    buyButtonInitialize(params->SellingItem, params->Card);
    // An offered defender cannot be upgraded from here. Hiding the button after the presenter is
    // built lets this call have the last word over its construction.
    if (params->SellingItem) show(UpgradeButton, false);
}

void DefenderInfoBehaviour::handleDestroy() {
    // Only tells the presenter to finish; the object itself is freed together with the window.
    if (_presenter) _presenter->HandleDestroy();
}

void DefenderInfoBehaviour::Update() {
    if (_presenter) _presenter->HandleUpdate();
}

void DefenderInfoBehaviour::HandleBackButtonClick() {
    playSound("Button_4");
    // The kind is passed so that the visit is tied to this defender; a window opened without one
    // passes an empty string. Both result flags are false, the same result the buy button hands
    // over.
    closeVisited(EEntityType::Defender, _model ? _model->Kind : std::string(),
                 TowerMenuDefenderInfoResult(false, false));
}

void DefenderInfoBehaviour::HandleHealButton() {
    playSound("Button_4");
    // The click sounds even without a presenter; whether the heal happens is decided there, not in
    // the view.
    if (_presenter) _presenter->HandleHealButtonPress();
}

void DefenderInfoBehaviour::HandleUpgradeButton() {
    if (!_presenter) return;
    // The window's own copies follow heals and upgrades; the upgrade window starts from them.
    _uiService->AddToBackstack("TowerMenu\\UpgradeDefender",
                               TowerMenuDefenderInfoParams(_presenter->Model(), _presenter->Persistent()));
}

void DefenderInfoBehaviour::HandlePressBuyButton() { pressBuyButton(TowerMenuDefenderInfoResult(false, false)); }

void DefenderInfoBehaviour::UpdateStaticContent(const TowerMenuDefenderInfoViewStaticContent& content) {
    setText(NameLabel, content.Name);
    setText(LevelLabel, _localizationService->Localize("upgrade-level", content.Level));
    setText(KillsLabel, std::to_string(content.KillCount));
    setText(BattlesLabel, std::to_string(content.BattleCount));
    setText(DescriptionLabel, content.Description);
}

// Bar, text and colour are set together from the same two numbers. With 30 of 50 the text reads
// "30 / 50" in the wounded colour, and with 50 of 50 it takes the healthy one.
void DefenderInfoBehaviour::UpdateHealthBar(int value, int maxValue) {
    if (brindle::Slider* slider = HealthBar.Get()) {
        slider->SetRange(0.0f, static_cast<float>(maxValue));
        slider->SetValueWithoutNotify(static_cast<float>(value));
    }
    if (brindle::Text* hp = HpText.Get()) {
        hp->SetText(std::to_string(value) + " / " + std::to_string(maxValue));
        hp->Tint = value < maxValue ? WOUNDED_COLOR : HEALTHY_COLOR;
    }
    // This only ever turns the caption on. Turning it off is left to UpdateHealingCaption, so full
    // health alone does not hide it.
    if (value < maxValue) enable(HealText, true);
}

// The text is written even when the caption is being disabled, so it is current if a later health
// update turns it on.
void DefenderInfoBehaviour::UpdateHealingCaption(int time, bool enabled) {
    setText(HealText,
            _localizationService->Localize("defender-info-heal", TimeUtil::CooldownToString(static_cast<float>(time))));
    enable(HealText, enabled);
}

// The lines are rebuilt from scratch: the old children are destroyed first, so a repeated call
// does not add the same skills twice. An empty list leaves no skill lines.
void DefenderInfoBehaviour::UpdateSkills(const std::vector<ClonePtr<SkillModel>>& skills) {
    brindle::GameObject* panel = SkillPanel.Get();
    if (!panel) return;
    for (brindle::Transform* child : panel->GetTransform().Children()) child->GetGameObject().Destroy();
    for (const ClonePtr<SkillModel>& skill : skills) {
        _uiFactory->Create(FactoryDescriptionBuilder::Object(EFactoryType::UI)
                               .Template("TowerMenu\\SkillInfo")
                               .Parent(panel)
                               .Model(skill)
                               .Build());
    }
}

// The button object and the three price parts are switched together so that no price stays behind
// without its button. The countdown caption is separate and not touched here.
void DefenderInfoBehaviour::EnableHealButtons(bool enabled) {
    show(HealButton, enabled);
    enable(BannerImage, enabled);
    enable(ScrollImage, enabled);
    enable(ScrollsText, enabled);
}

void DefenderInfoBehaviour::EnableUpgradeButton(bool enabled) { show(UpgradeButton, enabled); }

void DefenderInfoBehaviour::UpdateAvatar(const std::string& kind) {
    brindle::Image* avatar = Avatar.Get();
    if (!avatar) return;
    // A missing figure leaves the template's picture.
    if (auto portrait = DefenderPortrait::Make(*_uiFactory, kind)) avatar->SetSprite(std::move(portrait));
}

// The amount is shown whether or not it can be paid, and only the colour tells the difference: a
// cost of 5 without enough scrolls is "5" in NotEnoughColor.
void DefenderInfoBehaviour::UpdateHealScrolls(int cost, bool enough) {
    if (brindle::Text* text = ScrollsText.Get()) {
        text->SetText(std::to_string(cost));
        text->Tint = enough ? DefaultColor : NotEnoughColor;
    }
}

}  // namespace brindlemark
