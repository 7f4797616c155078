/*
 * Runs the choice and casting of spells from a row of buttons. ButtonTouched casts an untargeted
 * spell or opens a selection, held in _casting and _currentIndex, which handleObjectTouched
 * completes or cancels. Both go through castSpell, which applies the spell at once or, in a
 * tactical pause, stores slot and target in _queue; handleTacticalPause applies the queue when the
 * pause ends. A charge is spent only in spellApply, so a queued cast can be taken back for free.
 * Battle and tutorial events fill or empty the buttons through initialize.
 */
#include "ui/battle/spells_panel_behaviour.hpp"

#include "battle/tower/defence_zone_behaviour.hpp"
#include "battle/ui/defence_zone_selector_behaviour.hpp"
#include "battle/zones/battle_zone_sector_behaviour.hpp"
#include "engine/di/container.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/object_touched_event.hpp"
#include "foundation/events/spell_search_target_event.hpp"
#include "foundation/events/tactical_pause_event.hpp"
#include "foundation/events/tactical_pause_spell_target_event.hpp"
#include "foundation/events/tutorial_status_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "progression/spells/spell_manager.hpp"
#include "progression/tutorial/tutorial_service.hpp"
#include "ui/battle/battle_zone_spell_behaviour.hpp"
#include "ui/widgets/vignetting_script.hpp"

#include <algorithm>

namespace brindlemark {

void SpellsPanelBehaviour::InstallBindings(brindle::Container& container) {
    container.BindInstance(*this).WithInterfaces<ISpellCastingState>();
}

void SpellsPanelBehaviour::Inject(brindle::Container& container) {
    Services services;
    services.Events = &container.Resolve<EventService>();
    services.Models = &container.Resolve<GameModelService>();
    // The callbacks below keep this pointer, so the container must outlive their use.
    brindle::Container* c = &container;
    // The spell manager and the tutorial are made when first needed; the panel asks for them at its first cast.
    services.Cast = [c](const SpellModel& model, brindle::GameObject* target) {
        if (SpellManager* spells = c->TryResolve<SpellManager>()) spells->CastSpell(model, target);
    };
    if (SoundManager* sounds = container.TryResolve<SoundManager>())
        services.PlaySound = [sounds](const std::string& key) { sounds->SoundPlayByType(key); };
    // Asked anew at each check, so the answer can change during a battle; without a tutorial
    // service spells are allowed.
    services.CanUseSpells = [c] {
        const TutorialService* tutorial = c->TryResolve<TutorialService>();
        return !tutorial || tutorial->CanUseSpells();
    };
    Inject(std::move(services));
}

void SpellsPanelBehaviour::Inject(Services services) {
    _services = std::move(services);
    _subscriptions.emplace(*_services.Events);
    _subscriptions->Subscribe(this, &SpellsPanelBehaviour::handleBattleStateChange);
    _subscriptions->Subscribe(this, &SpellsPanelBehaviour::handleObjectTouched);
    _subscriptions->Subscribe(this, &SpellsPanelBehaviour::handleTacticalPause);
    _subscriptions->Subscribe(this, &SpellsPanelBehaviour::handleTutorialStatus);
}

void SpellsPanelBehaviour::OnDestroy() {
    if (_subscriptions) _subscriptions->Dispose();
}

// An index outside Spells, such as the -1 of no selection, and an empty reference both give
// nullptr, so callers can pass _currentIndex unchecked.
BattleZoneSpellBehaviour* SpellsPanelBehaviour::button(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= Spells.size()) return nullptr;
    return Spells[static_cast<size_t>(index)].Get();
}

bool SpellsPanelBehaviour::canUseSpells() const { return !_services.CanUseSpells || _services.CanUseSpells(); }

// A missing button or spell counts as NoTarget, which isValidTarget refuses.
ESpellTargetType SpellsPanelBehaviour::targetType(int index) const {
    const BattleZoneSpellBehaviour* spell = button(index);
    return spell && spell->Model() ? spell->Model()->TargetType : ESpellTargetType::NoTarget;
}

std::string SpellsPanelBehaviour::kindOf(int index) const {
    const BattleZoneSpellBehaviour* spell = button(index);
    return spell && spell->Model() ? spell->Model()->Kind : std::string();
}

bool SpellsPanelBehaviour::isQueued(int index) const {
    return std::any_of(_queue.begin(), _queue.end(), [&](const auto& entry) { return entry.first == index; });
}

// Does nothing for a slot that is not queued, so callers need not ask first.
void SpellsPanelBehaviour::dropQueued(int index) {
    auto it = std::find_if(_queue.begin(), _queue.end(), [&](const auto& entry) { return entry.first == index; });
    if (it == _queue.end()) return;
    // The button must still hold its spell here, because kindOf reads the kind for the message
    // from it.
    if (it->second) _services.Events->SendMessage(TacticalPauseSpellTargetEvent(kindOf(index), it->second, false));
    _queue.erase(it);
    if (BattleZoneSpellBehaviour* spell = button(index)) spell->TacticalUse(false);
}

void SpellsPanelBehaviour::closeAll() {
    for (const auto& spell : Spells)
        if (spell) spell->Close();
}

void SpellsPanelBehaviour::initialize(bool show) {
    if (!show) {
        _battle = false;
        closeAll();
        return;
    }
    _battle = true;
    // A panel filled again (the tutorial opens it mid-battle) starts without the queue, and without its marks.
    clearQueue();
    for (const auto& spell : Spells)
        if (spell) spell->Show();
    // Slots without a button, empty kinds and kinds without a model are passed over. The queue had
    // to be cleared before this, since SetSpell replaces the models that its messages are built
    // from.
    for (const auto& [slot, kind] : _services.Models->PlayerModel.AssignedSpells) {
        BattleZoneSpellBehaviour* spell = button(slot);
        if (!spell || kind.empty()) continue;
        if (const std::optional<SpellModel> model = _services.Models->GetSpell(kind)) spell->SetSpell(*model);
    }
}

void SpellsPanelBehaviour::clearQueue() {
    // Marks of casts that will never run come down with them.
    for (const auto& [index, target] : _queue) {
        if (target) _services.Events->SendMessage(TacticalPauseSpellTargetEvent(kindOf(index), target, false));
        if (BattleZoneSpellBehaviour* spell = button(index)) spell->TacticalUse(false);
    }
    _queue.clear();
}

void SpellsPanelBehaviour::ButtonTouched(int index) {
    // The click sounds even for a press that is then refused for lack of a spell or a charge, or
    // because of the cooldown.
    if (_services.PlaySound) _services.PlaySound("Button_Click_1");
    BattleZoneSpellBehaviour* spell = button(index);
    if (!spell || !spell->Model() || spell->Charges() <= 0 || spell->OnCooldown()) return;
    const ESpellTargetType type = spell->Model()->TargetType;

    if (_casting) {
        // Pressing the selected button again cancels the selection; in a pause it also takes back
        // a cast this slot already has queued.
        if (index == _currentIndex) {
            if (_tacticalPause) dropQueued(index);
            stopCast();
            return;
        }
        if (type != ESpellTargetType::NoTarget) {
            const ESpellTargetType old = targetType(_currentIndex);
            // Between spells of one target type the search simply goes on. From BattleSectors to
            // TowerRooms it is ended for the old type first and then started for the new one.
            if (type != old) {
                _services.Events->SendMessage(SpellSearchTargetEvent(false, old));
                _services.Events->SendMessage(SpellSearchTargetEvent(true, type));
            }
            // A previous spell that is queued keeps its highlight, because its cast is still
            // pending.
            if (BattleZoneSpellBehaviour* previous = button(_currentIndex); previous && !isQueued(_currentIndex))
                previous->SetTarget(false);
            spell->SetTarget(true);
            _currentIndex = index;
            return;
        }
        // The selected spell may be a queued one that was picked again. stopCast would take away
        // its highlight and queued mark although the cast is still pending, so only the selection
        // is closed here.
        if (isQueued(_currentIndex)) {
            _services.Events->SendMessage(SpellSearchTargetEvent(false, targetType(_currentIndex)));
            _currentIndex = -1;
            _casting = false;
        } else {
            stopCast();
        }
    } else if (type != ESpellTargetType::NoTarget) {
        _currentIndex = index;
        _casting = true;
        _services.Events->SendMessage(SpellSearchTargetEvent(true, type));
        spell->SetTarget(true);
        return;
    }

    // Only untargeted spells get this far; the targeted ones returned above. In a pause the first
    // press queues the cast and the second takes it back.
    if (isQueued(index)) {
        spell->SetTarget(false);
        dropQueued(index);
        return;
    }
    spell->UntargetSpell(BattleZoneSpellBehaviour::UntargetSpellAnimation::Prepare);
    castSpell(index, nullptr);
}

void SpellsPanelBehaviour::stopCast() {
    // Without a selection nothing happens, so it can be called at any time and leaves the marks of
    // queued casts alone.
    if (!_casting) return;
    BattleZoneSpellBehaviour* spell = button(_currentIndex);
    if (spell) spell->TacticalUse(false);
    // Cleared before the message goes out, so that a stopCast set off by a listener returns at
    // once.
    _casting = false;
    if (spell && spell->Model())
        _services.Events->SendMessage(SpellSearchTargetEvent(false, spell->Model()->TargetType));
    if (spell) spell->SetTarget(false);
    _currentIndex = -1;
}

// An object counts only while the target marker of its sector or floor is active in the hierarchy,
// so the markers themselves decide what can be picked.
bool SpellsPanelBehaviour::isValidTarget(brindle::GameObject& object) const {
    switch (targetType(_currentIndex)) {
        case ESpellTargetType::BattleSectors: {
            const auto* sector = object.GetComponent<BattleZoneSectorBehaviour>();
            const brindle::GameObject* marker = sector ? sector->SpellTarget.Get() : nullptr;
            return marker && marker->ActiveInHierarchy();
        }
        case ESpellTargetType::TowerRooms: {
            const auto* selector = object.GetComponent<DefenceZoneSelectorBehaviour>();
            const DefenceZoneBehaviour* floor = selector ? selector->Floor() : nullptr;
            const brindle::GameObject* effect = floor ? floor->SpellTargetEffect.Get() : nullptr;
            return effect && effect->ActiveInHierarchy();
        }
        case ESpellTargetType::NoTarget:
            break;
    }
    return false;
}

bool SpellsPanelBehaviour::handleObjectTouched(const ObjectTouchedEvent& message) {
    // A touch on the UI must not cancel the selection: presses on the spell buttons are judged by
    // ButtonTouched.
    if (!_casting || message.UiTouched || !canUseSpells()) return true;
    brindle::GameObject* touched = message.Object.Get();
    if (touched && isValidTarget(*touched)) {
        castSpell(_currentIndex, touched);
        return true;
    }
    // This has to come before stopCast, which resets _currentIndex to -1.
    if (_tacticalPause) dropQueued(_currentIndex);
    stopCast();
    return true;
}

void SpellsPanelBehaviour::castSpell(int index, brindle::GameObject* target) {
    if (!_tacticalPause) {
        spellApply(index, target);
        return;
    }
    const std::string kind = kindOf(index);
    // A slot has at most one entry: choosing again swaps the target in place and keeps its turn.
    // With slots 0 and 2 queued in that order, a new target for 0 still runs before 2.
    auto it = std::find_if(_queue.begin(), _queue.end(), [&](const auto& entry) { return entry.first == index; });
    if (it != _queue.end()) {
        if (it->second) _services.Events->SendMessage(TacticalPauseSpellTargetEvent(kind, it->second, false));
        it->second = target;
    } else {
        _queue.emplace_back(index, target);
    }
    // The selection is closed by hand, because stopCast would also switch off the highlight, which
    // stays on while the cast is queued.
    _casting = false;
    if (target) _services.Events->SendMessage(TacticalPauseSpellTargetEvent(kind, target, true));
    _services.Events->SendMessage(SpellSearchTargetEvent(false, targetType(index)));
    if (BattleZoneSpellBehaviour* spell = button(index)) spell->TacticalUse(true);
    _currentIndex = -1;
}

void SpellsPanelBehaviour::spellApply(int index, brindle::GameObject* target) {
    BattleZoneSpellBehaviour* spell = button(index);
    if (!spell || !spell->Model()) return;
    // The highlight of a targeted spell is switched off by stopCast or, for a queued cast, by
    // handleTacticalPause.
    if (!target) spell->UntargetSpell(BattleZoneSpellBehaviour::UntargetSpellAnimation::Cast);
    stopCast();
    // The button may be emptied by what the cast sets off; the model is its own copy.
    const SpellModel model = *spell->Model();
    // The charge and the cooldown are booked before Cast runs, so whatever the cast sets off finds
    // the button up to date.
    spell->SpellUsed();
    if (_services.PlaySound && !model.SoundKind.empty()) _services.PlaySound(model.SoundKind);
    if (_services.Cast) _services.Cast(model, target);
}

bool SpellsPanelBehaviour::handleTacticalPause(const TacticalPauseEvent& message) {
    // Both the start and the end of a pause cancel an open selection; casts already queued stay in
    // _queue.
    stopCast();
    if (VignettingScript* border = TacticBorder.Get()) border->SetActive(message.State);
    _tacticalPause = message.State;
    if (message.State) return true;
    // The queue is taken as it stands: a cast that ends the battle leaves the rest unspent.
    const auto queued = std::move(_queue);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. Looping over the
    // local list also lets handlers change _queue while the casts run.
    _queue.clear();
    for (const auto& [index, target] : queued) {
        // initialize(false) clears _battle, which a battle state change arriving during one of
        // these casts can bring about.
        if (!_battle) break;
        if (BattleZoneSpellBehaviour* spell = button(index)) {
            spell->SetTarget(false);
            spell->TacticalUse(false);
        }
        if (target) _services.Events->SendMessage(TacticalPauseSpellTargetEvent(kindOf(index), target, false));
        // A target that has gone since it was chosen takes the cast with it, and no charge is spent.
        if (!target && targetType(index) != ESpellTargetType::NoTarget) continue;
        // The target is null here just for untargeted spells, which makes spellApply play their
        // Cast highlight.
        spellApply(index, target.Get());
    }
    return true;
}

bool SpellsPanelBehaviour::handleBattleStateChange(const BattleStateChangeEvent& message) {
    const bool started = message.State == EBattleState::Started;
    if (!started) {
        // Nothing of a pause outlives its battle: the selection, the queue with its marks, the border.
        stopCast();
        // The queue is cleared before initialize empties the buttons, because the messages take
        // the spell's kind from them.
        clearQueue();
        if (_tacticalPause)
            if (VignettingScript* border = TacticBorder.Get()) border->SetActive(false);
        _tacticalPause = false;
    }
    initialize(started);
    // Only the buttons are emptied; _battle stays true, so a later SpellsPanel status from the
    // tutorial can still fill the panel in mid-battle.
    if (!canUseSpells()) closeAll();
    return true;
}

bool SpellsPanelBehaviour::handleTutorialStatus(const TutorialStatusEvent& message) {
    if (message.Status == ETutorialStatus::SpellsPanel && _battle) initialize(true);
    return true;
}

}  // namespace brindlemark
