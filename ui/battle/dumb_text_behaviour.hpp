#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/e_battle_state.hpp"
#include "foundation/events/e_hint_kind.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/util/game_timer.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brindle {
class Animator;
class Text;
}  // namespace brindle

namespace brindlemark {

class BattleStateChangeEvent;
class DefenceZoneStateChangedEvent;
class EventService;
class ITimeService;
class ITutorialGate;
class InBattleSelectEvent;
class LocalizationService;
class SpellSearchTargetEvent;
class TacticalPauseEvent;

/// The idle hint of the battle HUD: after 2 s of game time without the expected tap it asks the player to select a
/// floor, then a sector, or a spell's target (its own text, with the "DumbTextAnimation" state of its animator),
/// and publishes DumbHintEvent so that the floors and sectors blink; any selection dismisses it, and a tactical
/// pause hides its text. Only with the
/// BattleHints switch; the floor hint never comes while the computer plays (Autobattle). Needs a Text on its
/// object. Main thread only.
class DumbTextBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    /// Seconds of game time without a tap before each hint.
    static constexpr float DUMB_FLOOR_TIME = 2.0f;
    static constexpr float DUMB_SECTOR_TIME = 2.0f;
    static constexpr float DUMB_SPELL_TARGET_TIME = 2.0f;

    /// What the hint works with. Events, Time and Localization must outlive the component; the floors and the
    /// tutorial may be empty (no floor hint; no tutorial).
    struct Services {
        EventService* Events = nullptr;
        const ITimeService* Time = nullptr;
        const LocalizationService* Localization = nullptr;
        /// The floors with living defenders (the tower's).
        std::function<std::vector<brindle::Ref<brindle::GameObject>>()> FloorsWithCharacters;
        const ITutorialGate* Tutorial = nullptr;
        /// The BattleHints and Autobattle switches.
        bool Enabled = true;
        bool Autobattle = false;
    };

    void Inject(brindle::Container& container) override;
    void Inject(Services services);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool battleRunning() const { return _battleState == EBattleState::Started; }
    void dropTimers();
    void clearText();
    void dismiss();
    // Advances a running timer; true when it fired this frame (a tutorial stage restarts it instead).
    bool fired(std::optional<GameTimer>& timer, float time);
    void show(EHintKind kind, const char* key);
    bool handleBattleStateChange(const BattleStateChangeEvent& message);
    bool handleInBattleSelect(const InBattleSelectEvent& message);
    bool handleDefenceZoneStateChanged(const DefenceZoneStateChangedEvent& message);
    bool handleSpellSearchTarget(const SpellSearchTargetEvent& message);
    bool handleTacticalPause(const TacticalPauseEvent& message);

    Services _services;
    EBattleState _battleState = EBattleState::Started;
    std::optional<SubscriptionHolder> _subscriptions;
    std::optional<GameTimer> _dumbFloorTimer;
    std::optional<GameTimer> _dumbSectorTimer;
    std::optional<GameTimer> _dumbSpellTargetTimer;
};

}  // namespace brindlemark
