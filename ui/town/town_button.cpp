/*
 * Turns bus messages into the state of one building's renderer, collider and animator, and passes
 * an allowed tap on to the HUD. Inject supplies the services and subscribes, while Awake collects
 * the components and puts the button in its resting state. Ordinary showing and hiding goes
 * through resetImage, disableImage and enableImage, which do nothing while _changableRenderEnable
 * is false. The tutorial clears that flag to take control, sets the components directly, and gives
 * the flag back when it is done.
 */
#include "ui/town/town_button.hpp"

#include "engine/anim/animator.hpp"
#include "engine/di/container.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/object_touched_event.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/tower_sprite_change_event.hpp"
#include "foundation/events/tutorial_button_event.hpp"
#include "foundation/events/tutorial_status_event.hpp"
#include "foundation/events/ui_menu_closed_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/services/i_tutorial_gate.hpp"
#include "ui/town/main_ui_behaviour.hpp"

namespace brindlemark {

TownButton::TownButton() = default;

TownButton::~TownButton() = default;

// The HUD must already be registered by MainUiBehaviour::InstallBindings. The sprite library is
// optional, and without it the pointer stays null and no sprite is set.
void TownButton::Inject(brindle::Container& container) {
    Inject(container.Resolve<GameModelService>(), container.Resolve<EventService>(),
           container.Resolve<MainUiBehaviour>(), container.Resolve<ITimeService>(), container.Resolve<ITutorialGate>(),
           container.TryResolve<brindle::SpriteLibrary>());
}

void TownButton::Inject(GameModelService& gameModelService, EventService& eventService, MainUiBehaviour& mainUi,
                        const ITimeService& timeService, const ITutorialGate& tutorialService,
                        brindle::SpriteLibrary* sprites) {
    _gameModelService = &gameModelService;
    _eventService = &eventService;
    _mainUI = &mainUi;
    _timeService = &timeService;
    _tutorialService = &tutorialService;
    _sprites = sprites;
    _subscriptions = std::make_unique<SubscriptionHolder>(eventService);
    _subscriptions->Subscribe(this, &TownButton::handleTowerSpriteChange);
    _subscriptions->Subscribe(this, &TownButton::handleBattleStateChange);
    _subscriptions->Subscribe(this, &TownButton::handleObjectTouched);
    _subscriptions->Subscribe(this, &TownButton::handleUiMenuClosed);
    _subscriptions->Subscribe(this, &TownButton::handleTutorialStatus);
    _blink_animation = BLINK_ANIMATION;
}

// Looks up only the references that are still empty. The object may lack any of the three
// components, so later uses test Get() first.
void TownButton::take() {
    brindle::GameObject& go = GetGameObject();
    if (!_renderer) _renderer = go.GetComponent<brindle::SpriteRenderer>();
    if (!_collider) _collider = go.GetComponent<brindle::BoxCollider2D>();
    if (!_animator) _animator = go.GetComponent<brindle::Animator>();
}

// take has to run first, since the other two calls reach the components through the references it
// fills.
void TownButton::Awake() {
    take();
    loadSprite(false);
    resetImage();
}

void TownButton::OnDestroy() {
    if (_subscriptions) _subscriptions->Dispose();
}

// The resting state: the renderer is on but fully transparent, so the highlight stays unseen until
// something raises its alpha, and the collider accepts touches again.
void TownButton::resetImage() {
    if (!_changableRenderEnable) return;
    if (brindle::SpriteRenderer* renderer = _renderer.Get()) {
        renderer->SetEnabled(true);
        renderer->SetColor(brindle::Color::White().WithAlpha(0.0f));
    }
    if (brindle::BoxCollider2D* collider = _collider.Get()) collider->SetEnabled(true);
}

// With collider false only the highlight goes and the building can still be touched; with true it
// stays out of reach until resetImage or the tutorial turns the collider on.
void TownButton::disableImage(bool collider) {
    if (!_changableRenderEnable) return;
    if (brindle::SpriteRenderer* renderer = _renderer.Get()) renderer->SetEnabled(false);
    if (collider)
        if (brindle::BoxCollider2D* box = _collider.Get()) box->SetEnabled(false);
}

// Leaves the collider alone, so after disableImage(true) the highlight can be visible on a
// building that takes no touch.
void TownButton::enableImage() {
    if (!_changableRenderEnable) return;
    if (brindle::Animator* animator = _animator.Get()) animator->Play(_blink_animation);
    if (brindle::SpriteRenderer* renderer = _renderer.Get()) renderer->SetEnabled(true);
}

// The name is recorded even when there is no renderer or library to show it, so SpriteName() then
// reports the sprite that was chosen, not one on screen.
void TownButton::loadSprite(bool tutorial) {
    _spriteName = std::string(SPRITE_FOLDER) + (tutorial ? "Tutorial/" : "Default/") + TownButtonTypeName(Type);
    brindle::SpriteRenderer* renderer = _renderer.Get();
    if (renderer && _sprites) renderer->SetSprite(_spriteName, *_sprites);
}

// Camp, Weapons and Spells open the same shop screen and differ only in the tab: 0, 1 and 2.
void TownButton::openMenu() {
    switch (Type) {
        case ETownButtonType::Camp:
            _mainUI->HandleCampButtonClick(0);
            break;
        case ETownButtonType::Barracks:
            _mainUI->HandleRoosterButtonClick();
            break;
        case ETownButtonType::Tower:
            _mainUI->HandleTowerMenuButtonClick();
            break;
        case ETownButtonType::Spells:
            _mainUI->HandleCampButtonClick(2);
            break;
        case ETownButtonType::Weapons:
            _mainUI->HandleCampButtonClick(1);
            break;
    }
}

// Each button hears every touch, not just its own. If Camp is tapped and allowed, Camp opens the
// menu and hides itself, while Tower sees another TownButton touched and hides too. A touch on any
// other scene object changes nothing.
bool TownButton::handleObjectTouched(const ObjectTouchedEvent& e) {
    if (e.UiTouched) {
        // A touch on the interface hides the highlight but keeps the collider on.
        disableImage(false);
        return true;
    }
    brindle::GameObject* touched = e.Object.Get();
    if (!touched) return true;
    if (touched == &GetGameObject()) {
        if (!_tutorialService->CanPressSprite(GetGameObject().Name())) return true;
        openMenu();
        // Sent only after the tutorial has allowed the press and the menu call has returned, with
        // the same object name that CanPressSprite was asked about.
        _eventService->SendMessage(TutorialButtonEvent(ETutorialClickType::Sprite, GetGameObject().Name()));
        disableImage(true);
    } else if (touched->GetComponent<TownButton>()) {
        disableImage(true);
    }
    return true;
}

// The battle's end is not handled here; the button returns through resetImage, when a menu closes
// or the tutorial lets go.
bool TownButton::handleBattleStateChange(const BattleStateChangeEvent& e) {
    if (e.State == EBattleState::Started) disableImage(true);
    return true;
}

bool TownButton::handleUiMenuClosed(const UiMenuClosedEvent&) {
    resetImage();
    return true;
}

bool TownButton::handleTowerSpriteChange(const TowerSpriteChangeEvent& e) {
    _towerSpriteIndex = e.NewSpriteIndex;
    // Passing _waitingClick keeps the tutorial picture on the button the tutorial is pointing at.
    loadSprite(_waitingClick);
    return true;
}

bool TownButton::handleTutorialStatus(const TutorialStatusEvent& e) {
    switch (e.Status) {
        case ETutorialStatus::Start:
            if (Type != ETownButtonType::Tower) loadSprite(_waitingClick);
            break;
        case ETutorialStatus::ShowTownButton: {
            // With the flag cleared, a closing menu or a starting battle can no longer change the
            // button. resetImage and disableImage are blocked as well, hence the direct SetEnabled
            // calls below.
            _changableRenderEnable = false;
            // Every button gets this message and compares its own object name: the one that
            // matches becomes visible and touchable, the rest lose both renderer and collider.
            _waitingClick = e.TownButton == GetGameObject().Name();
            if (brindle::SpriteRenderer* renderer = _renderer.Get()) renderer->SetEnabled(_waitingClick);
            if (brindle::BoxCollider2D* collider = _collider.Get()) collider->SetEnabled(_waitingClick);
            loadSprite(true);
            if (brindle::Animator* animator = _animator.Get()) animator->Play(TUTORIAL_ANIMATION);
            break;
        }
        case ETutorialStatus::HideTownButton:
            // Has to come before resetImage, which would otherwise return at once and leave the
            // buttons that were not chosen hidden.
            _changableRenderEnable = true;
            _waitingClick = false;
            loadSprite(false);
            if (brindle::Animator* animator = _animator.Get()) animator->Play(_blink_animation);
            resetImage();
            break;
        case ETutorialStatus::Finish:
            // Both calls below depend on the flag being back. resetImage runs last, so the button
            // ends up transparent and touchable.
            _changableRenderEnable = true;
            disableImage(true);
            resetImage();
            break;
        default:
            break;
    }
    return true;
}

}  // namespace brindlemark
