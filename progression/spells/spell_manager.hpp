#pragma once

#include "battle/spells/i_spell_context.hpp"
#include "battle/spells/i_spell_manager.hpp"
#include "battle/spells/spell_base.hpp"
#include "engine/core/vector3.hpp"
#include "engine/di/i_disposable.hpp"
#include "engine/di/i_tickable.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/models/spell_model.hpp"
#include "foundation/models/spell_persistent_model.hpp"
#include "foundation/util/game_timer.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brindle {
class Container;
class GameObject;
}  // namespace brindle

namespace brindlemark {

class BalanceService;
class BattleStateChangeEvent;
class EffectsManager;
class EventService;
class GameModelService;
class IBackendClient;
class IBattleZone;
class ITimeService;
class ImpactManager;
class SoundManager;

/// What the spell manager works with; everything given must outlive it.
struct SpellManagerServices {
    EventService* Events = nullptr;
    ImpactManager* Impacts = nullptr;  ///< may be null: impacts are not cast
    GameModelService* Models = nullptr;
    EffectsManager* Effects = nullptr;  ///< may be null: no effects shown
    IBackendClient* Backend = nullptr;
    const ITimeService* Time = nullptr;
    const BalanceService* Balance = nullptr;
    SoundManager* Sounds = nullptr;            ///< may be null: silent
    std::function<IBattleZone*()> BattleZone;  ///< the battle zone of the scene, when there is one
};

/// Carries out the player's spells in battle and keeps the spell charges in step with the backend (a container
/// singleton, created eagerly, ticked every frame). The spells panel spends a charge on the player's local record
/// and calls CastSpell; between battles a real-time refill timer per spell short of charges asks the backend for
/// fresh records when it runs out. Charges spent in a battle are sent to the backend once, at the battle's end.
/// It also buys charges and upgrades spells for the town's screens. Main thread only.
class SpellManager : public ISpellManager,
                     public ISpellContext,
                     public brindle::ITickable,
                     public brindle::IDisposable {
public:
    /// The catalogue word of a spell upgrade.
    static constexpr const char* SPELLS_CATALOG = "Spell";
    /// Height of spell effects on a sector relative to the sector's own y, world units.
    static constexpr float FX_OFFSET_Y = -5.0f;
    /// Real-time seconds before a sync is asked again after one that failed, answered no records, or left a spell
    /// short of charges with nothing to wait for.
    static constexpr float SYNC_BACKOFF = 10.0f;

    explicit SpellManager(SpellManagerServices services);
    ~SpellManager() override;
    static std::unique_ptr<SpellManager> Create(brindle::Container& container);

    /// Casts one spell on target (a floor selector or floor, a battle sector, or nothing, as its kind asks); the
    /// caller has already spent the charge. Unknown kinds and targets of the wrong sort do nothing.
    void CastSpell(const SpellModel& spellModel, brindle::GameObject* target);

    void Initialize(const DateTime& persistentsLastUpdated) override;
    void Tick() override;
    void BuySpellCharge(const std::string& kind) override;
    void UpgradeSpell(const std::string& kind) override;
    const DateTime& LastUpdated() const override { return _lastUpdated; }
    void Dispose() override;

    /// Starts a lasting spell and keeps it running; none is ignored. Answers the spell.
    SpellBase* StartSpell(std::unique_ptr<SpellBase> spell);
    /// The lasting spells running, in the order they started.
    std::vector<const SpellBase*> RunningSpells() const;

    /// The sector objects of the battle zone, nearest the tower first (none without a battle zone).
    std::vector<brindle::GameObject*> GetSectors() const override;
    /// The sectors that hold a squad, in sector order.
    std::vector<brindle::GameObject*> GetSectorsWithSquad() const override;
    EventService& GetEventService() override { return *_services.Events; }
    ImpactManager* GetImpactManager() override { return _services.Impacts; }
    /// Where spell effects on an object go: the centre x of its box collider, its y + FX_OFFSET_Y.
    brindle::Vector3 GetSectorPosition(const brindle::GameObject& target) const override;
    /// The spell effect of a kind at a world position, or on an object (at GetSectorPosition).
    brindle::GameObject* CreateEffect(brindle::Vector3 position, const std::string& effectKind) override;
    brindle::GameObject* CreateEffectOnSector(const brindle::GameObject& target,
                                              const std::string& effectKind) override;
    /// Ends a running spell: its Finish runs now, and it leaves the list (destroyed after the walk of a tick).
    void FinishSpell(SpellBase& spell) override;

    /// True while a spell-record sync is under way (ticks then do nothing).
    bool SyncPending() const { return _requested; }
    /// Kinds with a running refill timer, in the order they were made.
    std::vector<std::string> RefillTimers() const;

private:
    void castHealHeroes(const SpellModel& spell, brindle::GameObject* target);
    void castHealCastle(const SpellModel& spell);
    void castOnSectorEnemies(const SpellModel& spell, brindle::GameObject* target);
    void castRoots(const SpellModel& spell);
    void castBombardment(const SpellModel& spell);
    void updateSpellsPersistents(std::optional<std::vector<SpellPersistentModel>> list);
    bool handleBattleStateChangeEvent(const BattleStateChangeEvent& message);
    void playSound(const std::string& key) const;

    SpellManagerServices _services;
    SubscriptionHolder _subscriptions;
    // Refill timers by spell kind, in the order they were made (real time).
    std::vector<std::pair<std::string, GameTimer>> _timers;
    bool _requested = false;
    bool _buying = false;
    bool _inBattle = false;
    // The battle's records wait for an answer still under way before they are sent.
    bool _uploadPending = false;
    std::optional<GameTimer> _backoff;
    std::vector<std::unique_ptr<SpellBase>> _spells;
    // Spells finished during the tick's walk, destroyed after it.
    std::vector<std::unique_ptr<SpellBase>> _finished;
    DateTime _lastUpdated;
};

}  // namespace brindlemark
