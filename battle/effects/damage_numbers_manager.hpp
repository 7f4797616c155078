#pragma once

#include "battle/effects/character_damage_numbers_manager.hpp"
#include "engine/di/i_disposable.hpp"
#include "engine/di/i_tickable.hpp"
#include "foundation/events/subscription_holder.hpp"

#include <memory>
#include <utility>
#include <vector>

namespace brindle {
class Container;
}

namespace brindlemark {

class BattleStateChangeEvent;
class CharacterDeadEvent;
class CharacterTakesDamageEvent;
class DamageNumbersCanvas;
class EventService;

/// Turns every resolved hit (`CharacterTakesDamageEvent`) into a floating number above the character, merging
/// hits that arrive close together (a container singleton, ticked every frame). A character's entry is dropped
/// once it is gone and nothing of it waits to be shown; every entry goes at a battle's end (queued hits are
/// dropped, numbers already floating finish their life). Main thread only.
class DamageNumbersManager : public brindle::ITickable, public brindle::IDisposable {
public:
    /// All must outlive the manager; canvas may be null (no numbers are shown).
    DamageNumbersManager(EventService& eventService, ObjectFactory& objectFactory, DamageNumbersCanvas* canvas,
                         const ITimeService& timeService);
    static std::unique_ptr<DamageNumbersManager> Create(brindle::Container& container);

    void Tick() override;
    void Dispose() override;

    /// The lanes of a character, or nullptr before its first hit (tests).
    const CharacterDamageNumbersManager* Find(const CharacterBehaviour& character) const;

private:
    bool handleCharacterTakesDamageEvent(const CharacterTakesDamageEvent& message);
    bool handleCharacterDeadEvent(const CharacterDeadEvent& message);
    bool handleBattleStateChangeEvent(const BattleStateChangeEvent& message);

    std::vector<std::pair<brindle::Ref<CharacterBehaviour>, std::unique_ptr<CharacterDamageNumbersManager>>>
        _numbersManagers;
    ObjectFactory& _objectFactory;
    const ITimeService& _timeService;
    brindle::Ref<brindle::GameObject> _canvas;
    SubscriptionHolder _subscriptions;
};

}  // namespace brindlemark
