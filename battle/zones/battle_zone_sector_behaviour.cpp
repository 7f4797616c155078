/*
 * Keeps the state of one battle sector and reacts to trigger callbacks, calls from the battle zone
 * and event messages, which arrive once Inject has subscribed the handlers. Two records of
 * characters live side by side: _enemiesInSector is filled by the trigger box, while the packed
 * row and _characterViewMap are filled through Attach; a character's death removes it from both.
 * Touch handling spans two messages: a floor tap stores the selector, and a later tap on this
 * sector turns it into an attack order. Changes of _indication go through setIndication, which
 * also reads _tacticalPause to decide which highlight shows.
 */
#include "battle/zones/battle_zone_sector_behaviour.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/character_view.hpp"
#include "battle/ai/squad_controller.hpp"
#include "battle/tower/defence_zone_behaviour.hpp"
#include "battle/ui/defence_zone_selector_behaviour.hpp"
#include "battle/ui/sector_indication_panel_behaviour.hpp"
#include "battle/zones/battle_zone_behaviour.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/defence_zone_attack_sector_event.hpp"
#include "foundation/events/dumb_hint_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/in_battle_select_event.hpp"
#include "foundation/events/object_touched_event.hpp"
#include "foundation/events/sector_become_empty_event.hpp"
#include "foundation/events/spell_search_target_event.hpp"
#include "foundation/events/tactical_pause_event.hpp"
#include "foundation/events/tactical_pause_spell_target_event.hpp"
#include "foundation/events/tutorial_button_event.hpp"
#include "foundation/factories/external_template_factory.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/services/i_tutorial_tap_filter.hpp"
#include "foundation/sound/sound_manager.hpp"

#include <algorithm>

namespace brindlemark {

// Only the event service is taken with Resolve and used as a reference; the others come from
// TryResolve as pointers that may be null, so each use of them is guarded by a check.
void BattleZoneSectorBehaviour::Inject(brindle::Container& container) {
    Services services;
    services.Events = &container.Resolve<EventService>();
    services.Sounds = container.TryResolve<SoundManager>();
    services.Copies = container.TryResolve<ExternalTemplateFactory>();
    services.Sprites = container.TryResolve<brindle::SpriteLibrary>();
    services.Zone = container.TryResolve<BattleZoneBehaviour>();
    Inject(services);
}

void BattleZoneSectorBehaviour::Inject(EventService& eventService) {
    Services services;
    services.Events = &eventService;
    Inject(services);
}

// Both other overloads end here. The subscription holder is built on the event service, so it has
// to be emplaced before the first Subscribe call.
void BattleZoneSectorBehaviour::Inject(Services services) {
    _services = services;
    _eventService = services.Events;
    _subscriptions.emplace(*_eventService);
    _subscriptions->Subscribe(this, &BattleZoneSectorBehaviour::handleBattleStateChange);
    _subscriptions->Subscribe(this, &BattleZoneSectorBehaviour::handleObjectTouched);
    _subscriptions->Subscribe(this, &BattleZoneSectorBehaviour::handleCharacterDeath);
    _subscriptions->Subscribe(this, &BattleZoneSectorBehaviour::handleSpellSearchTarget);
    _subscriptions->Subscribe(this, &BattleZoneSectorBehaviour::handleTacticalPause);
    _subscriptions->Subscribe(this, &BattleZoneSectorBehaviour::handleTacticalPauseSpellTarget);
    _subscriptions->Subscribe(this, &BattleZoneSectorBehaviour::handleDumbHint);
    _subscriptions->Subscribe(this, &BattleZoneSectorBehaviour::handleInBattleSelect);
}

void BattleZoneSectorBehaviour::Awake() {
    // The blink animator stays off until a SelectSector hint turns it on in handleDumbHint.
    if (brindle::Animator* blink = animator()) blink->SetEnabled(false);
    if (brindle::GameObject* target = SpellTarget.Get()) target->SetActive(false);
}

void BattleZoneSectorBehaviour::Start() { setIndication(ESectorIndication::None); }

void BattleZoneSectorBehaviour::OnDestroy() {
    // The holder is empty if the component is destroyed without ever having been injected.
    if (_subscriptions) _subscriptions->Dispose();
}

SectorAttachmentsCollection& BattleZoneSectorBehaviour::attachments() {
    // The row is measured on the collider's world bounds as they stand when the sector is first used.
    if (!_attachments) {
        const auto* box = GetGameObject().GetComponent<brindle::BoxCollider2D>();
        _attachments.emplace(box ? box->Bounds() : brindle::Rect{}, POSITION_PADDING);
    }
    return *_attachments;
}

// Setting the same squad again keeps the row. On a change the row and the map are cleared
// together, because both hold view pointers of the former squad's characters and an entry left in
// one would no longer match the other.
void BattleZoneSectorBehaviour::SetSquad(SquadController* squad) {
    if (squad != _squad) {
        attachments().Clear();
        _characterViewMap.clear();
    }
    _squad = squad;
}

ISquad* BattleZoneSectorBehaviour::SectorSquad() const { return _squad; }

// Gives no place when the object has no character, the character has no view, or the row has no
// gap wide enough; these three cases end in the same debug line.
std::optional<brindle::Vector3> BattleZoneSectorBehaviour::Attach(brindle::GameObject& enemy) {
    const auto* character = enemy.GetComponent<CharacterBehaviour>();
    const ICharacterView* view = character ? character->View() : nullptr;
    std::optional<brindle::Vector3> place = view ? attachments().Attach(*view) : std::nullopt;
    if (!place) {
        brindle::Log::Debug("Can't attach enemy " + enemy.Name() + " to sector " + GetGameObject().Name());
        return std::nullopt;
    }
    // Recorded only after the row accepted the view, so an entry here means there is a space for
    // Detach to free.
    _characterViewMap[enemy.Handle()] = view;
    return place;
}

// Uses the view stored by Attach instead of asking the object for its character again. An enemy
// that was never attached, or was already detached, is ignored.
void BattleZoneSectorBehaviour::Detach(brindle::GameObject& enemy) {
    auto it = _characterViewMap.find(enemy.Handle());
    if (it == _characterViewMap.end()) return;
    attachments().Detach(*it->second);
    _characterViewMap.erase(it);
}

// With a sector 30 wide and characters taking 10 in total, the result is (30 - 10) * 0.5 = 10.
// This const method reads _attachments directly, since attachments() might create the row; a row
// not yet created counts as width 0.
float BattleZoneSectorBehaviour::GetOffset() const {
    const auto* box = GetGameObject().GetComponent<brindle::BoxCollider2D>();
    const float width = box ? box->Bounds().width : 0.0f;
    const float used = _attachments ? _attachments->GetWidth() : 0.0f;
    return (width - used) * 0.5f;
}

void BattleZoneSectorBehaviour::Clear() {
    // The squad goes first, so SectorSquad() already returns nullptr when clearEnemies sends
    // SectorBecomeEmptyEvent.
    SetSquad(nullptr);
    clearEnemies();
}

std::vector<brindle::Ref<brindle::GameObject>> BattleZoneSectorBehaviour::GetEnemies() const {
    std::vector<brindle::Ref<brindle::GameObject>> enemies;
    // The list can still hold refs to objects that were destroyed without a trigger exit or a
    // death message; they are skipped here, not erased.
    for (const auto& enemy : _enemiesInSector)
        if (enemy) enemies.push_back(enemy);
    return enemies;
}

void BattleZoneSectorBehaviour::OnTriggerEnter2D(brindle::Collider2D& other) {
    brindle::GameObject& go = other.GetGameObject();
    if (go.GetComponent<CharacterBehaviour>()) _enemiesInSector.emplace_back(go);
}

void BattleZoneSectorBehaviour::OnTriggerExit2D(brindle::Collider2D& other) {
    brindle::GameObject& go = other.GetGameObject();
    // A destroyed object no longer shows its components; it was only ever listed if it had a character.
    removeEnemy(&go);
}

// Matches by handle block rather than through the ref's object, so an entry can be found even when
// its ref no longer resolves. An enemy that is not listed returns early, which keeps a death
// followed by a trigger exit from reporting the empty sector twice.
void BattleZoneSectorBehaviour::removeEnemy(brindle::GameObject* enemy) {
    auto it = std::find_if(_enemiesInSector.begin(), _enemiesInSector.end(),
                           [&](const auto& ref) { return ref.Block() == enemy->Handle(); });
    if (it == _enemiesInSector.end()) return;
    _enemiesInSector.erase(it);
    if (_enemiesInSector.empty() && _eventService) _eventService->SendMessage(SectorBecomeEmptyEvent(this));
}

void BattleZoneSectorBehaviour::clearEnemies() {
    // A sector that is already empty sends no event, so repeated clears stay silent.
    if (_enemiesInSector.empty()) return;
    _enemiesInSector.clear();
    if (_eventService) _eventService->SendMessage(SectorBecomeEmptyEvent(this));
}

// Any state other than Started counts as not fighting: the enemy list and the indication are
// reset, while the squad and its row stay until SetSquad or Clear.
bool BattleZoneSectorBehaviour::handleBattleStateChange(const BattleStateChangeEvent& message) {
    _isBattleStarted = message.State == EBattleState::Started;
    if (!_isBattleStarted) {
        clearEnemies();
        setIndication(ESectorIndication::None);
    }
    return true;
}

// The message is not addressed to one sector, so both calls below must do nothing for a character
// this sector doesn't hold. They are independent: a character may be in the row without being
// listed by the trigger box, or the reverse.
bool BattleZoneSectorBehaviour::handleCharacterDeath(const CharacterDeadEvent& message) {
    brindle::GameObject* dead = message.Character.Get();
    if (!dead) return true;
    removeEnemy(dead);
    Detach(*dead);
    return true;
}

void BattleZoneSectorBehaviour::Hide() { setIndication(ESectorIndication::None); }

void BattleZoneSectorBehaviour::SetBacklightVisible(bool visible) {
    if (brindle::GameObject* backlight = Backlight.Get()) backlight->SetActive(visible);
}

// Index 0 gives "Sector1" and index 5 gives "Sector6". The tutorial filter is asked with this same
// string, so the format has to match the names it uses.
std::string BattleZoneSectorBehaviour::SectorName() const { return "Sector" + std::to_string(Index + 1); }

brindle::GameObject* BattleZoneSectorBehaviour::TacticalMark(const std::string& kind) const {
    return _tacticalSpells.Find(kind);
}

// Looked up in the scene on each call and not cached, so a tutorial object that appears or goes
// away later is noticed. A null result means no tutorial restricts the taps.
const ITutorialTapFilter* BattleZoneSectorBehaviour::tutorial() const {
    const brindle::GameObject* object = GetScene().Find(ITutorialTapFilter::TUTORIAL_OBJECT_NAME, true);
    return object ? object->GetComponent<ITutorialTapFilter>() : nullptr;
}

brindle::SpriteRenderer* BattleZoneSectorBehaviour::indicationRenderer() const {
    brindle::GameObject* highlight = HighlightedSector.Get();
    return highlight ? highlight->GetComponent<brindle::SpriteRenderer>() : nullptr;
}

brindle::Animator* BattleZoneSectorBehaviour::animator() const {
    brindle::GameObject* highlight = HighlightedSector.Get();
    return highlight ? highlight->GetComponent<brindle::Animator>() : nullptr;
}

void BattleZoneSectorBehaviour::setTacticHighlight(bool visible) {
    if (brindle::SpriteRenderer* tactic = HighlightTactic.Get()) tactic->SetEnabled(visible);
}

// The indication and the tactical highlight take turns: any indication switches the highlight off,
// and going back to None switches it on again only while a tactical pause lasts. This happens
// before the renderer check, so it works without a highlight object too.
void BattleZoneSectorBehaviour::setIndication(ESectorIndication indication) {
    _indication = indication;
    brindle::SpriteRenderer* renderer = indicationRenderer();
    if (indication == ESectorIndication::None) {
        if (_tacticalPause) setTacticHighlight(true);
        if (renderer) renderer->SetEnabled(false);
        return;
    }
    setTacticHighlight(false);
    if (!renderer) return;
    renderer->SetEnabled(true);
    const std::string& sprite =
        indication == ESectorIndication::AvailableForAttack ? AvailableForAttackSprite : AvailableForAttackHalfSprite;
    // With no sprite library or an empty key the renderer keeps the sprite it already has.
    if (_services.Sprites && !sprite.empty()) renderer->SetSprite(sprite, *_services.Sprites);
}

// Each sector handles every tap by itself. A tap on a floor selector makes the sector show whether
// that floor can shoot it and remember the selector; a following tap on this sector's own object
// gives the order. The tutorial filter can hold back either step.
bool BattleZoneSectorBehaviour::handleObjectTouched(const ObjectTouchedEvent& message) {
    const ITutorialTapFilter* filter = tutorial();
    if (filter && filter->IsWritingText()) return true;
    brindle::GameObject* touched = message.Object.Get();
    if (!touched) return true;
    if (!_isBattleStarted || message.Casting) {
        setIndication(ESectorIndication::None);
        return true;
    }

    DefenceZoneSelectorBehaviour* selector = _previousTouchedSelector.Get();
    // The remembered selector must still be active, because an order deactivates it below; a
    // second tap on the sector therefore doesn't repeat the attack. If the tutorial skips this
    // sector, the code falls through and treats the tap like any other tap outside the selectors.
    if (selector && selector->Active() && touched == &GetGameObject()) {
        const std::string name = SectorName();
        DefenceZoneBehaviour* floor = selector->Floor();
        if ((!filter || !filter->HasSkipSectorClick(name)) && floor) {
            setIndication(ESectorIndication::None);
            if (SectorIndicationPanelBehaviour* panel = IndicationPanel.Get())
                panel->ObserveTowerZone(floor->GetGameObject());
            floor->Attack(GetGameObject(), Index);
            _eventService->SendMessage(DefenceZoneAttackSectorEvent(floor, this));
            selector->SetActive(false);
            _eventService->SendMessage(TutorialButtonEvent(ETutorialClickType::BattleSector, name));
            if (_services.Sounds) _services.Sounds->SoundPlayByType("Button_Click_2");
            // This handler only resets its own indication, so the zone is asked to hide those of
            // the other sectors lit by the same floor tap.
            if (_services.Zone) _services.Zone->HideAllSectors();
            _eventService->SendMessage(InBattleSelectEvent(ESelectKind::SelectSector));
            return true;
        }
    }
    auto* touchedSelector = touched->GetComponent<DefenceZoneSelectorBehaviour>();
    // While the tutorial waits for a sector, other taps leave the sectors as they are; a floor tap still chooses
    // the floor whose defenders the awaited sector tap sends.
    if (!touchedSelector && filter && filter->HasWaitSectorClick()) return true;
    if (!touchedSelector) {
        setIndication(ESectorIndication::None);
        return true;
    }
    if (filter && filter->HasSkipFloorClick(touched->Name())) return true;
    const DefenceZoneBehaviour* floor = touchedSelector->Floor();
    // A floor without living defenders changes nothing: the current indication and the previously
    // remembered selector both stay.
    if (!floor || !floor->HasAliveDefenders()) return true;
    setIndication(floor->IsCanShoot(Index) > 0 ? ESectorIndication::AvailableForAttack : ESectorIndication::None);
    // Stored even when the floor can't shoot this sector and the indication is None.
    _previousTouchedSelector = touchedSelector;
    return true;
}

bool BattleZoneSectorBehaviour::handleSpellSearchTarget(const SpellSearchTargetEvent& message) {
    if (message.Tower != ESpellTargetType::BattleSectors) return true;
    if (brindle::GameObject* target = SpellTarget.Get()) target->SetActive(message.EnableTarget);
    return true;
}

bool BattleZoneSectorBehaviour::handleTacticalPause(const TacticalPauseEvent& message) {
    // Kept beyond this message so that setIndication can bring the highlight back when an
    // indication ends during the pause.
    _tacticalPause = message.State;
    setTacticHighlight(message.State);
    return true;
}

bool BattleZoneSectorBehaviour::handleTacticalPauseSpellTarget(const TacticalPauseSpellTargetEvent& message) {
    // Every sector receives the message; only the one whose object it names reacts.
    if (message.Sector.Get() != &GetGameObject()) return true;
    if (!message.Active) {
        _tacticalSpells.Remove(message.Kind);
        return true;
    }
    // Kinds other than "red-moon-light" use the default placement. That kind gets its mark shifted
    // 22 units to the left and scaled by 2.
    TacticalSpellMarks::Placement placement;
    if (message.Kind == "red-moon-light") {
        placement.Shift = {RED_MOON_MARK_SHIFT_X, 0.0f, 0.0f};
        placement.Scale = RED_MOON_MARK_SCALE;
    }
    _tacticalSpells.Add(
        message.Kind, GetGameObject(),
        {TacticalPauseSpell.Get(), &TacticalSpells, &TacticalSpellsKinds, _services.Copies, _services.Sprites},
        placement);
    return true;
}

bool BattleZoneSectorBehaviour::handleDumbHint(const DumbHintEvent& message) {
    brindle::Animator* blink = animator();
    if (message.Kind == EHintKind::SelectSector) {
        if (blink) {
            blink->SetEnabled(true);
            // Starts at time 0, so a repeated hint restarts the blink from its beginning.
            blink->Play("Blick", 0, 0.0f);
        }
        return true;
    }
    if (blink) blink->SetEnabled(false);
    // Stopping the animator can leave the renderer at whatever alpha the blink had reached, so
    // full opacity is restored while the other color channels are kept.
    if (brindle::SpriteRenderer* renderer = indicationRenderer()) {
        brindle::Color color = renderer->GetColor();
        color.a = 1.0f;
        renderer->SetColor(color);
    }
    return true;
}

bool BattleZoneSectorBehaviour::handleInBattleSelect(const InBattleSelectEvent& message) {
    // Other kinds, including the SelectSector message this class sends after an order, leave the
    // renderer alone.
    if (message.SelectKind == ESelectKind::DeselectFloor)
        if (brindle::SpriteRenderer* renderer = indicationRenderer()) renderer->SetEnabled(false);
    return true;
}

}  // namespace brindlemark
