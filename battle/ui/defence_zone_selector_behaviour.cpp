/*
 * Turns taps on tower floors into a selection and keeps each floor's frame in step with it. Each
 * injected selector subscribes to ObjectTouchedEvent and decides for itself whether it was hit,
 * another selector was, or the tap ends its selection. _active holds the selection and normally
 * changes through SetActive, which also switches the frame and publishes a deselection; the idle
 * hint shows a frame without touching _active. The battle's end, a spell's target search and the
 * loss of the floor's last defender lead to SetActive(false). Inject has to come before
 * SetDefenceZone, which needs the sprite library.
 */
#include "battle/ui/defence_zone_selector_behaviour.hpp"

#include "battle/tower/defence_zone_behaviour.hpp"
#include "battle/zones/battle_zone_sector_behaviour.hpp"
#include "engine/anim/animator.hpp"
#include "engine/di/container.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/dumb_hint_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/in_battle_select_event.hpp"
#include "foundation/events/object_touched_event.hpp"
#include "foundation/events/spell_search_target_event.hpp"
#include "foundation/events/tactical_pause_spell_target_event.hpp"
#include "foundation/events/tutorial_button_event.hpp"
#include "foundation/factories/external_template_factory.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/services/i_tutorial_tap_filter.hpp"
#include "foundation/sound/sound_manager.hpp"

#include <algorithm>

namespace brindlemark {

void DefenceZoneSelectorBehaviour::Inject(brindle::Container& container) {
    Inject(container.Resolve<EventService>(), container.TryResolve<SoundManager>(),
           container.TryResolve<ExternalTemplateFactory>(), container.TryResolve<brindle::SpriteLibrary>());
}

void DefenceZoneSelectorBehaviour::Inject(EventService& events, SoundManager* sounds, IFactory* copies,
                                          brindle::SpriteLibrary* sprites) {
    _eventService = &events;
    _soundManager = sounds;
    _factory = copies;
    _sprites = sprites;
    _subscriptions.emplace(events);
    _subscriptions->Subscribe(this, &DefenceZoneSelectorBehaviour::handleBattleStateChange);
    _subscriptions->Subscribe(this, &DefenceZoneSelectorBehaviour::handleObjectTouched);
    _subscriptions->Subscribe(this, &DefenceZoneSelectorBehaviour::handleCharacterDead);
    _subscriptions->Subscribe(this, &DefenceZoneSelectorBehaviour::handleTacticalPauseSpellTarget);
    _subscriptions->Subscribe(this, &DefenceZoneSelectorBehaviour::handleSpellSearchTarget);
    _subscriptions->Subscribe(this, &DefenceZoneSelectorBehaviour::handleDumbHint);
}

void DefenceZoneSelectorBehaviour::Awake() {
    if (brindle::Animator* blink = animator()) blink->SetEnabled(false);
    showFrame(false);
}

void DefenceZoneSelectorBehaviour::OnDestroy() {
    if (_subscriptions) _subscriptions->Dispose();
}

// The animator is looked for on the frame's own object, so the result is null both without a frame
// and for a frame that has no animator; callers test for it.
brindle::Animator* DefenceZoneSelectorBehaviour::animator() const {
    brindle::SpriteRenderer* frame = Frame.Get();
    return frame ? frame->GetGameObject().GetComponent<brindle::Animator>() : nullptr;
}

// Searched by name at each tap instead of being kept, so a tutorial object that appears or goes
// later is noticed. Null means that no tutorial limits the taps.
const ITutorialTapFilter* DefenceZoneSelectorBehaviour::tutorial() const {
    const brindle::GameObject* object = GetScene().Find(ITutorialTapFilter::TUTORIAL_OBJECT_NAME, true);
    return object ? object->GetComponent<ITutorialTapFilter>() : nullptr;
}

DefenceZoneBehaviour* DefenceZoneSelectorBehaviour::Floor() const {
    brindle::GameObject* floor = _defenceZone.Get();
    return floor ? floor->GetComponent<DefenceZoneBehaviour>() : nullptr;
}

void DefenceZoneSelectorBehaviour::SetDefenceZone(brindle::GameObject* floor) {
    _defenceZone = floor;
    const DefenceZoneBehaviour* zone = Floor();
    const TowerZoneModel* record = zone ? zone->TowerZone() : nullptr;
    brindle::SpriteRenderer* frame = Frame.Get();
    // The floor is stored before this exit, so the selector still knows its floor when no sprite
    // can be chosen; the frame then keeps the one it had.
    if (!record || !frame || !_sprites) return;
    const std::string* sprite = nullptr;
    switch (record->ZoneType) {
        case EZoneType::Mortar:
            sprite = &MortarFrame;
            break;
        case EZoneType::Ballista:
            sprite = &BallistaFrame;
            break;
        case EZoneType::Rifle:
            sprite = &RifleFrame;
            break;
        case EZoneType::Bow:
            sprite = &BowFrame;
            break;
        default:
            break;
    }
    if (sprite && !sprite->empty()) frame->SetSprite(*sprite, *_sprites);
}

void DefenceZoneSelectorBehaviour::showFrame(bool visible) {
    if (brindle::SpriteRenderer* frame = Frame.Get()) frame->GetGameObject().SetActive(visible);
}

void DefenceZoneSelectorBehaviour::SetActive(bool active) {
    // Read before _active is overwritten. Only a change from true to false is announced, so when
    // the battle ends and each selector calls SetActive(false), those that were not selected send
    // nothing.
    const bool deselected = _active && !active;
    _active = active;
    showFrame(active);
    // Selecting publishes nothing here; handleObjectTouched sends SelectFloor itself after calling
    // SetActive(true).
    if (deselected && _eventService) _eventService->SendMessage(InBattleSelectEvent(ESelectKind::DeselectFloor));
}

void DefenceZoneSelectorBehaviour::SetBacklight(bool visible) {
    if (brindle::GameObject* backlight = TutorialBacklight.Get()) backlight->SetActive(visible);
}

brindle::GameObject* DefenceZoneSelectorBehaviour::TacticalMark(const std::string& kind) const {
    return _tacticalSpells.Find(kind);
}

bool DefenceZoneSelectorBehaviour::handleBattleStateChange(const BattleStateChangeEvent& message) {
    _isBattleStarted = message.State == EBattleState::Started;
    if (!_isBattleStarted) SetActive(false);
    return true;
}

bool DefenceZoneSelectorBehaviour::handleObjectTouched(const ObjectTouchedEvent& message) {
    DefenceZoneBehaviour* floor = Floor();
    if (!floor || !Frame) return true;
    // This test comes before the paths that deselect, so a tap the tutorial holds back leaves the
    // current selection as it was.
    if (const ITutorialTapFilter* filter = tutorial())
        if (filter->IsWritingText() || filter->HasSkipFloorClick(GetGameObject().Name())) return true;
    // A tap on the interface or during casting deselects without a look at the touched object,
    // even if that is this selector.
    if (message.Casting || message.UiTouched) {
        SetActive(false);
        return true;
    }
    brindle::GameObject* touched = message.Object.Get();
    auto* touchedSelector = touched ? touched->GetComponent<DefenceZoneSelectorBehaviour>() : nullptr;
    // The living defenders are those of this selector's floor, not of the touched one. If the test
    // fails, control falls to the last check, where a touched selector without a sector component
    // deselects this floor.
    if (touchedSelector && _isBattleStarted && floor->HasAliveDefenders()) {
        if (touchedSelector == this) {
            // Hiding the highlight on the first accepted tap makes the tutorial event go out once;
            // later taps find it inactive until SetBacklight(true) shows it again.
            if (brindle::GameObject* backlight = TutorialBacklight.Get(); backlight && backlight->ActiveSelf()) {
                backlight->SetActive(false);
                _eventService->SendMessage(TutorialButtonEvent(ETutorialClickType::TowerFloor, GetGameObject().Name()));
            }
            // A tap on the floor that is already selected passes here too, so the sound and the
            // SelectFloor message repeat.
            SetActive(true);
            if (_soundManager) _soundManager->SoundPlayByType("Button_Click_1");
            _eventService->SendMessage(InBattleSelectEvent(ESelectKind::SelectFloor));
        } else {
            // Another floor takes the selection: this one steps back without announcing a deselection.
            _active = false;
            showFrame(false);
        }
        return true;
    }
    // A sector keeps the selection, so that it can give this floor its target.
    if (!touched || !touched->GetComponent<BattleZoneSectorBehaviour>()) SetActive(false);
    return true;
}

bool DefenceZoneSelectorBehaviour::handleCharacterDead(const CharacterDeadEvent&) {
    const DefenceZoneBehaviour* floor = Floor();
    // The message is not read: after each death a selected floor checks its own defenders, and
    // stays selected while one of them lives.
    if (_active && floor && !floor->HasAliveDefenders()) SetActive(false);
    return true;
}

bool DefenceZoneSelectorBehaviour::handleSpellSearchTarget(const SpellSearchTargetEvent& message) {
    // Only the start of a target search matters here; its end does not bring the earlier selection
    // back.
    if (message.EnableTarget) SetActive(false);
    return true;
}

// Both ends of the idle hint arrive here: SelectFloor starts the blink, and any other kind stops
// it, also on a floor that never blinked.
bool DefenceZoneSelectorBehaviour::handleDumbHint(const DumbHintEvent& message) {
    brindle::SpriteRenderer* frame = Frame.Get();
    if (!frame) return true;
    brindle::Animator* blink = animator();
    if (message.Kind == EHintKind::SelectFloor) {
        const DefenceZoneBehaviour* floor = Floor();
        // The hint asks for an order, so a floor that already attacks, or has nobody left to do
        // so, is not lit.
        if (!floor || !floor->HasAliveDefenders() || floor->State() == EDefenceZoneState::Attack) return true;
        showFrame(true);
        if (blink) {
            blink->SetEnabled(true);
            blink->Play("Blick", 0, 0.0f);
        }
        return true;
    }
    if (blink) blink->SetEnabled(false);
    // The blink can stop at any point of its animation, so alpha goes back to 1 while the other
    // channels stay as they are.
    brindle::Color color = frame->GetColor();
    color.a = 1.0f;
    frame->SetColor(color);
    // The hint showed the frames of floors that are not selected; they go again with it.
    showFrame(_active);
    return true;
}

bool DefenceZoneSelectorBehaviour::handleTacticalPauseSpellTarget(const TacticalPauseSpellTargetEvent& message) {
    // Sector is compared with this selector's own object, so a queued spell marks only the floor
    // it was aimed at.
    if (message.Sector.Get() != &GetGameObject()) return true;
    if (!message.Active) {
        _tacticalSpells.Remove(message.Kind);
        return true;
    }
    TacticalSpellMarks::Placement placement;
    // Other kinds keep the default placement; a heal-heroes mark moves 43 units in x and 20 in y.
    if (message.Kind == "heal-heroes") placement.Shift = {HEAL_HEROES_MARK_SHIFT_X, HEAL_HEROES_MARK_SHIFT_Y, 0.0f};
    _tacticalSpells.Add(message.Kind, GetGameObject(),
                        {TacticalPauseSpell.Get(), &TacticalSpells, &TacticalSpellsKinds, _factory, _sprites},
                        placement);
    return true;
}

}  // namespace brindlemark
