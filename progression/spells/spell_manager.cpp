/*
 * Casts spells in battle and keeps the player's spell charges in step with the backend. CastSpell
 * chooses by kind: some spells act at once, while lasting ones join _spells, are updated by Tick
 * and leave through FinishSpell. For charges, Initialize starts a timer for each record below its
 * maximum; when one runs out, Tick asks the backend for fresh records, and the answer replaces the
 * old ones and rebuilds the timers. A battle's start stops the timers and its end uploads the
 * records. _requested keeps these synchronisation requests to one at a time, and _backoff spaces
 * out repeats.
 */
#include "progression/spells/spell_manager.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/i_squad.hpp"
#include "battle/effects/effects_manager.hpp"
#include "battle/impacts/impact_manager.hpp"
#include "battle/pathfinding/object_tags.hpp"
#include "battle/spells/spell_bombardment.hpp"
#include "battle/spells/spell_coolness.hpp"
#include "battle/spells/spell_ice_trap.hpp"
#include "battle/tower/i_defence_zone.hpp"
#include "battle/zones/i_battle_sector.hpp"
#include "battle/zones/i_battle_zone.hpp"
#include "engine/core/random.hpp"
#include "engine/di/container.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/character_damage_inflicted_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/quest_update_event.hpp"
#include "foundation/events/spell_upgraded_event.hpp"
#include "foundation/events/spells_persistents_updated_event.hpp"
#include "foundation/events/tower_health_changed_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "foundation/util/log_util.hpp"
#include "progression/backend/i_backend_client.hpp"

#include <algorithm>

namespace brindlemark {
namespace {

// Null both when the reference yields no object and when the object has no CharacterBehaviour, so
// callers need a single test.
CharacterBehaviour* characterOf(const brindle::Ref<brindle::GameObject>& object) {
    brindle::GameObject* go = object.Get();
    return go ? go->GetComponent<CharacterBehaviour>() : nullptr;
}

// Accepts a null target, which lets the casts use it as their check that the target really is a
// sector.
IBattleSector* sectorOf(brindle::GameObject* target) {
    return target ? target->GetComponent<IBattleSector>() : nullptr;
}

}  // namespace

// Members are initialised in the order of their declaration, so _services must be declared ahead
// of _subscriptions, which is built from its Events.
SpellManager::SpellManager(SpellManagerServices services)
    : _services(std::move(services)), _subscriptions(*_services.Events) {
    _subscriptions.Subscribe(this, &SpellManager::handleBattleStateChangeEvent);
}

// This may be the second disposal, after an explicit Dispose, so the holder has to accept being
// disposed twice.
SpellManager::~SpellManager() { _subscriptions.Dispose(); }

// Resolve is used for what the manager cannot work without. Impacts, Effects, Sounds and the scene
// come from TryResolve and may be null, so each use of them has to be guarded.
std::unique_ptr<SpellManager> SpellManager::Create(brindle::Container& container) {
    SpellManagerServices services;
    services.Events = &container.Resolve<EventService>();
    services.Impacts = container.TryResolve<ImpactManager>();
    services.Models = &container.Resolve<GameModelService>();
    services.Effects = container.TryResolve<EffectsManager>();
    services.Backend = &container.Resolve<IBackendClient>();
    services.Time = &container.Resolve<ITimeService>();
    services.Balance = &container.Resolve<BalanceService>();
    services.Sounds = container.TryResolve<SoundManager>();
    brindle::Scene* scene = container.TryResolve<brindle::Scene>();
    // The zone is looked up at every call rather than once here, so one that appears after the
    // manager was made is still found. The lambda holds the scene's pointer, so the scene has to
    // outlive its use.
    services.BattleZone = [scene]() -> IBattleZone* {
        brindle::GameObject* zone = scene ? scene->FindWithTag(ObjectTags::BATTLE_ZONE) : nullptr;
        return zone ? zone->GetComponent<IBattleZone>() : nullptr;
    };
    return std::make_unique<SpellManager>(std::move(services));
}

// Stops the listening and the refill countdowns. Spells in _spells are neither finished nor
// removed here.
void SpellManager::Dispose() {
    _subscriptions.Dispose();
    _timers.clear();
}

// An empty key means a silent spell, and without a sound manager nothing plays.
void SpellManager::playSound(const std::string& key) const {
    if (_services.Sounds && !key.empty()) _services.Sounds->SoundPlayByType(key);
}

std::vector<std::string> SpellManager::RefillTimers() const {
    std::vector<std::string> kinds;
    for (const auto& [kind, timer] : _timers) kinds.push_back(kind);
    return kinds;
}

// ---- casting --------------------------------------------------------------------------------------------------

std::vector<brindle::GameObject*> SpellManager::GetSectors() const {
    std::vector<brindle::GameObject*> sectors;
    // A missing lookup function, no zone or a sector reference that yields no object are all
    // tolerated; the list just comes out shorter or empty.
    if (IBattleZone* zone = _services.BattleZone ? _services.BattleZone() : nullptr)
        for (const auto& sector : zone->SectorObjects())
            if (brindle::GameObject* object = sector.Get()) sectors.push_back(object);
    return sectors;
}

std::vector<brindle::GameObject*> SpellManager::GetSectorsWithSquad() const {
    std::vector<brindle::GameObject*> holding;
    for (brindle::GameObject* sector : GetSectors())
        if (IBattleSector* s = sectorOf(sector); s && s->SectorSquad()) holding.push_back(sector);
    return holding;
}

// Takes x from the centre of the box collider when there is one, since that may lie away from the
// object's own position. The height always comes from the transform, raised by FX_OFFSET_Y, and z
// is fixed at 0.
brindle::Vector3 SpellManager::GetSectorPosition(const brindle::GameObject& target) const {
    const brindle::Vector3 own = target.GetTransform().Position();
    float x = own.x;
    if (const auto* box = target.GetComponent<brindle::BoxCollider2D>()) x = box->Bounds().Center().x;
    return {x, own.y + FX_OFFSET_Y, 0.0f};
}

// Returns null without an effects manager, so callers must not count on getting an object.
brindle::GameObject* SpellManager::CreateEffect(brindle::Vector3 position, const std::string& effectKind) {
    return _services.Effects ? _services.Effects->CreateSpellEffect(position, effectKind) : nullptr;
}

brindle::GameObject* SpellManager::CreateEffectOnSector(const brindle::GameObject& target,
                                                        const std::string& effectKind) {
    return CreateEffect(GetSectorPosition(target), effectKind);
}

// A kind not named here does nothing. The target may be null for heal-castle, roots and
// bombardment, which do not use it; the other kinds are dropped quietly when the target does not
// fit them, and coolness and ice-trap are not even created unless it is a sector.
void SpellManager::CastSpell(const SpellModel& spellModel, brindle::GameObject* target) {
    const std::string& kind = spellModel.Kind;
    if (kind == "heal-heroes") {
        castHealHeroes(spellModel, target);
    } else if (kind == "heal-castle") {
        castHealCastle(spellModel);
    } else if (kind == "poisoned-fog" || kind == "red-moon-light" || kind == "stunning") {
        castOnSectorEnemies(spellModel, target);
    } else if (kind == "roots") {
        castRoots(spellModel);
    } else if (kind == "bombardment") {
        castBombardment(spellModel);
    } else if ((kind == "coolness" || kind == "ice-trap") && sectorOf(target)) {
        brindle::Ref<brindle::GameObject> sector(target);
        if (kind == "coolness") {
            StartSpell(std::make_unique<SpellCoolness>(spellModel, *this, *_services.Time, sector));
        } else {
            StartSpell(std::make_unique<SpellIceTrap>(spellModel, *this, *_services.Time, sector));
        }
    }
}

// Takes ownership and returns a plain pointer for the caller to look at, or null for a null spell.
SpellBase* SpellManager::StartSpell(std::unique_ptr<SpellBase> spell) {
    if (!spell) return nullptr;
    SpellBase* started = spell.get();
    // The spell joins the list before Start, so that one ending itself inside Start is found by
    // FinishSpell. It then rests in _finished, which keeps the started pointer valid for the
    // return.
    _spells.push_back(std::move(spell));
    started->Start();
    return started;
}

// Does nothing for a spell that is not in the list, so finishing the same one twice is harmless.
void SpellManager::FinishSpell(SpellBase& spell) {
    auto it = std::find_if(_spells.begin(), _spells.end(), [&](const auto& s) { return s.get() == &spell; });
    if (it == _spells.end()) return;
    std::unique_ptr<SpellBase> ending = std::move(*it);
    // The entry leaves the list before Finish runs; a nested FinishSpell for the same spell then
    // finds nothing and returns.
    _spells.erase(it);
    ending->Finish();
    // The object is kept rather than destroyed, because the call may come from the spell's own
    // Update, which still has to return through it. Tick frees it later.
    _finished.push_back(std::move(ending));
}

std::vector<const SpellBase*> SpellManager::RunningSpells() const {
    std::vector<const SpellBase*> running;
    for (const auto& spell : _spells) running.push_back(spell.get());
    return running;
}

void SpellManager::castHealHeroes(const SpellModel& spell, brindle::GameObject* target) {
    // The target is a floor selector above its floor, or the floor itself.
    const IDefenceZone* floor = target ? target->GetComponentInParent<IDefenceZone>() : nullptr;
    if (!floor && target) floor = target->GetComponentInChildren<IDefenceZone>();
    if (!floor || !_services.Impacts) return;
    // Defenders whose reference no longer yields a character are passed over; the rest each get
    // the spell's impact once.
    for (const auto& defender : floor->GetAttachedCharacters())
        if (CharacterBehaviour* character = characterOf(defender))
            _services.Impacts->SingleCast(spell.Impact, character);
}

// Raises the tower's health up to its maximum and reports the part that took effect. At 90 of 100
// with a value of 25, health becomes 100 and healed is min(25, 10) = 10; at full health the event
// still goes out with healed 0.
void SpellManager::castHealCastle(const SpellModel& spell) {
    InteractiveProperty<int>& health = _services.Models->PlayerModel.Properties.Health;
    const int value = static_cast<int>(spell.Impact.Value);
    // Read before the assignment below, because the healed amount is worked out from the health as
    // it was.
    const int old = health.Value;
    health.Value = std::min(old + value, health.MaxValue);
    const int healed = std::max(std::min(value, health.MaxValue - old), 0);
    _services.Events->SendMessage(TowerHealthChangedEvent(health.Value, health.MaxValue, healed));
}

void SpellManager::castOnSectorEnemies(const SpellModel& spell, brindle::GameObject* target) {
    IBattleSector* sector = sectorOf(target);
    if (!sector) return;
    // A copy of the list, so the walk stays valid if a hit changes the sector's enemies on the
    // way.
    const std::vector<brindle::Ref<brindle::GameObject>> enemies = sector->GetEnemies();
    const std::string& kind = spell.Kind;
    for (const auto& enemy : enemies) {
        CharacterBehaviour* character = characterOf(enemy);
        if (!character) continue;
        if (kind == "red-moon-light") {
            WeaponModel weapon;
            weapon.Damage = static_cast<int>(spell.Damage);
            // Damage travels as an event, with a weapon made up on the spot that carries just the
            // spell's damage cut to a whole number.
            _services.Events->SendMessage(CharacterDamageInflictedEvent(character, weapon));
            // The hit may have killed it.
            character = characterOf(enemy);
            if (!character || !character->IsAlive()) continue;
        }
        // Tested after the damage, so red-moon-light still hurts when there is no impact manager.
        if (!_services.Impacts) continue;
        if (kind == "stunning") {
            _services.Impacts->SingleCast(spell.Impact, character);
            CreateEffect(character->GetTransform().Position(), "FxSpellStunning");
        } else {
            // Reached by poisoned-fog and by red-moon-light, the latter only for enemies that
            // survived the hit.
            _services.Impacts->ElementalCast(spell.Impact, character);
        }
    }
    // The sector effects appear once per cast, also over a sector without enemies. Dereferencing
    // target is fine here: sectorOf found a sector on it above, so it is not null.
    if (kind == "poisoned-fog") CreateEffectOnSector(*target, "PoisonedFog");
    if (kind == "red-moon-light") CreateEffectOnSector(*target, "RedMoonLight");
}

// Draws enemies at random from all held sectors together, so a crowded sector is likelier to be
// hit than a sparse one.
void SpellManager::castRoots(const SpellModel& spell) {
    std::vector<brindle::Ref<brindle::GameObject>> pool;
    // The whole squad of each held sector, also those of its characters still walking in: a squad takes its
    // sector before its characters reach it.
    for (brindle::GameObject* sector : GetSectorsWithSquad())
        if (ISquad* squad = sectorOf(sector)->SectorSquad())
            for (const auto& enemy : squad->GetAll()) pool.push_back(enemy);
    // The sound plays even when the pool is empty and nobody will be hit.
    playSound(spell.SoundKind);
    brindle::Random& random = brindle::Random::Shared();
    // Value is compared as a fraction, so it rounds up: 3 gives three picks, and 2.5 also gives
    // three (0, 1 and 2 are below it). A pool smaller than that ends the loop early.
    for (int picked = 0; static_cast<float>(picked) < spell.Value && !pool.empty(); ++picked) {
        const int index = random.Range(0, static_cast<int>(pool.size()));
        if (CharacterBehaviour* character = characterOf(pool[index]); character && _services.Impacts)
            _services.Impacts->SingleCast(spell.Impact, character);
        // Removing the pick keeps the same entry from being drawn again. An entry without a
        // character is removed too and still uses up one pick.
        pool.erase(pool.begin() + index);
    }
}

void SpellManager::castBombardment(const SpellModel& spell) {
    // The spell takes no target: the airship goes for the squad farthest from the tower; the first of equals wins.
    brindle::GameObject* farthest = nullptr;
    // Starting below zero lets a sector with index 0 be chosen. With indices 2, 5 and 5 the second
    // sector is taken, as the third is not greater.
    int farthestIndex = -1;
    for (brindle::GameObject* sector : GetSectorsWithSquad()) {
        if (const int index = sectorOf(sector)->SectorIndex(); index > farthestIndex) {
            farthestIndex = index;
            farthest = sector;
        }
    }
    if (!farthest) return;
    auto bombardment =
        std::make_unique<SpellBombardment>(spell, *this, *_services.Time, brindle::Ref<brindle::GameObject>(farthest));
    // Must come before StartSpell, which calls Start straight away.
    bombardment->SetEventService(*_services.Events);
    StartSpell(std::move(bombardment));
}

// ---- charges --------------------------------------------------------------------------------------------------

void SpellManager::Initialize(const DateTime& persistentsLastUpdated) {
    _lastUpdated = persistentsLastUpdated;
    for (const SpellPersistentModel& record : _services.Models->PlayerModel.Spells) {
        // Any earlier timer of this kind goes first, so a repeated Initialize replaces it instead
        // of adding a second, and a spell that is now full loses its countdown.
        std::erase_if(_timers, [&](const auto& entry) { return entry.first == record.Kind; });
        const std::optional<SpellModel> model = _services.Balance->GetSpellModel(record.Kind, record.UpgradeLevel);
        // Only a spell below its maximum counts down: Count 2 of 3 gets a timer with the record's
        // remaining cooldown, 3 of 3 gets none. Neither does a kind and level the balance does not
        // know.
        if (model && record.Count < model->MaxCount)
            _timers.emplace_back(record.Kind,
                                 GameTimer(*_services.Time, static_cast<float>(record.ReplenishCooldownLeft), true));
    }
}

void SpellManager::Tick() {
    // While an answer is awaited, a timer that has already run out would otherwise send the same
    // request again on each tick.
    if (_requested) return;
    if (_backoff && !_backoff->Update()) {
        // Waiting before asking again: the timers keep counting, the lasting spells go on.
    } else {
        _backoff.reset();
        for (auto& [kind, timer] : _timers)
            if (timer.Update()) {
                // One request brings the records of all kinds, so the first timer to run out is
                // enough. The return matters: an answer arriving within the call rebuilds _timers,
                // which this loop is walking.
                updateSpellsPersistents(std::nullopt);
                return;
            }
    }
    // From the last to the first: a spell may finish and leave the list during the walk.
    std::vector<SpellBase*> walk;
    // The walk uses a copy of the pointers, because an Update may add or remove entries in
    // _spells. Before each Update the pointer is looked up in _spells again, which skips a spell
    // that another one has finished meanwhile.
    for (const auto& spell : _spells) walk.push_back(spell.get());
    for (auto it = walk.rbegin(); it != walk.rend(); ++it)
        if (std::any_of(_spells.begin(), _spells.end(), [&](const auto& s) { return s.get() == *it; })) (*it)->Update();
    // Freed only after the walk, when no spell's Update is running. Until then a finished spell
    // keeps its address, so a new spell cannot be mistaken for it in the lookup above.
    _finished.clear();
}

// With a list it uploads those records; with nullopt it only asks for the current ones. The answer
// to either is handled by the same lambda.
void SpellManager::updateSpellsPersistents(std::optional<std::vector<SpellPersistentModel>> list) {
    // Set before the call, so that an answer arriving within it can clear the flag and not have it
    // raised again afterwards.
    _requested = true;
    const bool upload = list.has_value();
    // A copy, since the answer is compared with the records as they stood when the request was
    // made.
    const std::vector<SpellPersistentModel> before = _services.Models->PlayerModel.Spells;
    _services.Backend->UpdateSpellsPersistents(
        list, [this, upload, before](const BackendError& error,
                                     const std::optional<std::vector<SpellPersistentModel>>& records) {
            // Cleared first, because the pending upload just below starts a new request and sets
            // it again.
            _requested = false;
            if (_uploadPending) {
                // A battle ended while this was under way: its records go now, and this answer is stale.
                _uploadPending = false;
                updateSpellsPersistents(_services.Models->PlayerModel.Spells);
                return;
            }
            if (error) {
                LogUtil::Error("Updating the spell records failed: {0}", *error);
                // The records stay as they are, and Tick sends no refill request until this timer
                // has run out.
                _backoff.emplace(*_services.Time, SYNC_BACKOFF, true);
                return;
            }
            // Charges spent in a running battle are the truth until its end sends them.
            if (_inBattle && !upload) return;
            if (records) _services.Models->PlayerModel.Spells = *records;
            // Has to follow the assignment above, as the timers are built from the records now in
            // the model.
            Initialize(DateTime::Now());
            // Nothing new to wait for (an answer without records, or the same records with a timer run out
            // already): ask again only after a while.
            const bool unchanged = !records || *records == before;
            // Judged on the timers Initialize has just rebuilt. If the same record returns with a
            // cooldown of 0, its timer is due at once, and without the pause the next tick would
            // send the same request again.
            const bool due = std::any_of(_timers.begin(), _timers.end(),
                                         [](const auto& entry) { return entry.second.GetCurrentTime() <= 0.0f; });
            if (unchanged && due) _backoff.emplace(*_services.Time, SYNC_BACKOFF, true);
            _services.Events->SendMessage(SpellsPersistentsUpdatedEvent());
        });
}

bool SpellManager::handleBattleStateChangeEvent(const BattleStateChangeEvent& message) {
    if (message.State == EBattleState::Started) {
        _inBattle = true;
        // No refill is asked for during a battle. The timers return with the next Initialize, for
        // example once the upload at the battle's end is answered.
        _timers.clear();
        return true;
    }
    // Any state other than Started counts as an end. The first one after a start books the battle
    // and clears _inBattle; later ones take this branch and upload nothing.
    if (!_inBattle) {
        // No battle of ours to book (the end was already booked): only what still runs ends.
        while (!_spells.empty()) FinishSpell(*_spells.back());
        return true;
    }
    _inBattle = false;
    if (_requested) {
        // A second request must not overlap the first. The flag makes the running request's answer
        // discard its own records and send the battle's instead.
        _uploadPending = true;
    } else {
        updateSpellsPersistents(_services.Models->PlayerModel.Spells);
    }
    while (!_spells.empty()) FinishSpell(*_spells.back());
    return true;
}

void SpellManager::BuySpellCharge(const std::string& kind) {
    // One purchase at a time, whatever the kind: a further call before the answer is ignored, so a
    // double tap buys once.
    if (_buying) return;
    _buying = true;
    _services.Backend->BuySpellCharge(
        kind, [this](const BackendError& error, const std::optional<BuySpellChargeResult>& result) {
            _buying = false;
            if (error) {
                LogUtil::Error("Buying a spell charge failed: {0}", *error);
                return;
            }
            PlayerModel& player = _services.Models->PlayerModel;
            if (result && result->SpellsPersistents) {
                player.Spells = *result->SpellsPersistents;
                // The quest advances only when the answer brings new records, not on every answer
                // without an error.
                _services.Events->SendMessage(QuestUpdateEvent("charge-spell", 1));
            }
            if (result && result->NewPlayerScrolls) {
                player.Properties.Scrolls = *result->NewPlayerScrolls;
                // Gold and food are left empty because this purchase changes scrolls alone.
                _services.Events->SendMessage(
                    UIMainResourcesChangeEvent(std::nullopt, std::nullopt, player.Properties.Scrolls));
            }
            // The new counts may have filled a spell or left it short, so the timers are rebuilt
            // before listeners hear of the update.
            Initialize(DateTime::Now());
            _services.Events->SendMessage(SpellsPersistentsUpdatedEvent());
        });
}

void SpellManager::UpgradeSpell(const std::string& kind) {
    const auto& records = _services.Models->PlayerModel.Spells;
    // Checked before asking, so no upgrade is requested for a spell the player does not have.
    if (std::none_of(records.begin(), records.end(), [&](const auto& r) { return r.Kind == kind; })) {
        LogUtil::Error("Cannot upgrade the spell {0}: the player has no record of it", kind);
        return;
    }
    _services.Backend->Upgrade(
        kind, SPELLS_CATALOG, [this, kind](const BackendError& error, const std::optional<UpgradeResult>& result) {
            if (error) {
                LogUtil::Error("Upgrading the spell {0} failed: {1}", kind, *error);
                return;
            }
            if (!result) return;
            PlayerModel& player = _services.Models->PlayerModel;
            // Looked up again rather than kept from before the request: the whole list may have
            // been replaced by a synchronisation or a purchase while the answer was on its way.
            auto record = std::find_if(player.Spells.begin(), player.Spells.end(),
                                       [&](const SpellPersistentModel& r) { return r.Kind == kind; });
            if (record == player.Spells.end()) {
                LogUtil::Error("Cannot upgrade the spell {0}: the player has no record of it", kind);
                return;
            }
            player.Properties.Gold = result->AU;
            player.Properties.Food = result->FD;
            player.Properties.Scrolls = result->SC;
            // The old level's model is fetched before the level goes up, because its MaxCount
            // tells whether the spell was full. If the maximum rises from 3 to 4, a count of 3
            // becomes 4, while a count of 2 stays 2.
            const std::optional<SpellModel> old = _services.Balance->GetSpellModel(kind, record->UpgradeLevel);
            const int count = record->Count;
            record->UpgradeLevel += 1;
            const std::optional<SpellModel> raised = _services.Balance->GetSpellModel(kind, record->UpgradeLevel);
            // A full spell stays full at the new level; one short of charges keeps its count.
            if (old && raised && count == old->MaxCount) record->Count = raised->MaxCount;
            const bool maxLevel = record->UpgradeLevel == _services.Balance->GetSpellMaxUpgradeLevel(kind);
            // Sent once level, count and resources are all in the model, so listeners see the
            // finished state. A level the balance does not know is reported with a default
            // SpellModel.
            _services.Events->SendMessage(SpellUpgradedEvent(raised.value_or(SpellModel{}), *record, maxLevel));
            _services.Events->SendMessage(UIMainResourcesChangeEvent(result->AU, result->FD, result->SC));
            _services.Events->SendMessage(QuestUpdateEvent("levelup-spell", 1));
        });
}

}  // namespace brindlemark
