#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/di/i_installer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/models/enums/e_spell_target_type.hpp"
#include "foundation/services/i_spell_casting_state.hpp"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brindlemark {

class BattleStateChangeEvent;
class BattleZoneSpellBehaviour;
class EventService;
class GameModelService;
class ObjectTouchedEvent;
class TacticalPauseEvent;
class TutorialStatusEvent;
class VignettingScript;
struct SpellModel;

/// The row of spell buttons of the battle HUD, one per spell slot. A spell without a target is cast at once; one
/// with a target opens target selection (its floors or sectors light up) and the next world tap on a lit target
/// casts it there, anything else cancels. During a tactical pause casts are queued instead, one per button, with a
/// mark on the target, and carried out in queue order when the pause ends. Every cast spends a charge of the
/// player's record, starts the button's cooldown and reports "Use spell". Registered as ISpellCastingState, so that
/// world taps carry whether a target is being chosen. Main thread only.
class SpellsPanelBehaviour : public brindle::Component,
                             public brindle::IInjectable,
                             public brindle::IInstaller,
                             public ISpellCastingState {
public:
    // Set in the scene: the buttons by slot number, and the pause's border.
    std::vector<brindle::Ref<BattleZoneSpellBehaviour>> Spells;
    brindle::Ref<VignettingScript> TacticBorder;

    /// What the panel works with. Events and Models must outlive the component; the rest may be empty.
    struct Services {
        EventService* Events = nullptr;
        GameModelService* Models = nullptr;
        /// Casts a spell on a target (none for a spell without one).
        std::function<void(const SpellModel&, brindle::GameObject*)> Cast;
        /// Plays a sound effect by key.
        std::function<void(const std::string&)> PlaySound;
        /// Whether the tutorial lets spells be used now (always, when empty).
        std::function<bool()> CanUseSpells;
    };

    void InstallBindings(brindle::Container& container) override;
    void Inject(brindle::Container& container) override;
    void Inject(Services services);

    /// A press of the button of that slot (bound to each button in the scene with its index).
    void ButtonTouched(int index);
    /// Target selection is open.
    bool Casting() const override { return _casting; }
    /// The button whose target is being chosen; -1 for none.
    int CurrentIndex() const { return _currentIndex; }
    /// The casts queued during the tactical pause, in queue order: button index and target (none for a spell
    /// without one).
    const std::vector<std::pair<int, brindle::Ref<brindle::GameObject>>>& QueuedCasts() const { return _queue; }

protected:
    void OnDestroy() override;

private:
    BattleZoneSpellBehaviour* button(int index) const;
    bool canUseSpells() const;
    void initialize(bool show);
    void closeAll();
    ESpellTargetType targetType(int index) const;
    std::string kindOf(int index) const;
    bool isQueued(int index) const;
    void dropQueued(int index);
    void stopCast();
    bool isValidTarget(brindle::GameObject& object) const;
    void castSpell(int index, brindle::GameObject* target);
    void spellApply(int index, brindle::GameObject* target);
    void clearQueue();
    bool handleBattleStateChange(const BattleStateChangeEvent& message);
    bool handleObjectTouched(const ObjectTouchedEvent& message);
    bool handleTacticalPause(const TacticalPauseEvent& message);
    bool handleTutorialStatus(const TutorialStatusEvent& message);

    Services _services;
    std::optional<SubscriptionHolder> _subscriptions;
    bool _tacticalPause = false;
    bool _battle = false;
    std::vector<std::pair<int, brindle::Ref<brindle::GameObject>>> _queue;
    bool _casting = false;
    int _currentIndex = -1;
};

}  // namespace brindlemark
