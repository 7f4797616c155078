/*
 * Resolves hits, shots and tower blows into health changes and follow-up events, then books the
 * result when a battle ends. Four event handlers are the entry points; they share a registry keyed
 * by the address of a character's model and two counters of killed enemies. A character has to be
 * registered before a hit on it counts. The hit handler feeds the counters, and the battle-end
 * handler reports them, then clears them together with the registry. Services that may be absent
 * are tested where they are used, so a missing one drops its own step and the rest still runs.
 */
#include "battle/battle_manager.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/i_character_view.hpp"
#include "battle/impacts/impact_manager.hpp"
#include "battle/waves/waves_controller_behaviour.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/rounding.hpp"
#include "engine/di/container.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/character_damage_animation_event.hpp"
#include "foundation/events/character_damage_inflicted_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/character_takes_damage_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/shot_event.hpp"
#include "foundation/events/tower_destroy_event.hpp"
#include "foundation/events/tower_health_changed_event.hpp"
#include "foundation/events/tower_takes_damage_event.hpp"
#include "foundation/events/ui_end_battle_event.hpp"
#include "foundation/factories/bullet_factory.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/models/armor_penetration_skill_model.hpp"
#include "foundation/models/damage_skill_model.hpp"
#include "foundation/models/stun_skill_model.hpp"
#include "foundation/services/analytics_adapter.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_tutorial_gate.hpp"
#include "foundation/services/i_tutorial_state.hpp"
#include "foundation/sound/sound_manager.hpp"

#include <algorithm>

namespace brindlemark {
namespace {

// The result becomes the last part of a trail's kind and, in lower case, of its template path, so
// changing a string here changes which trail is requested.
const char* elementName(ESpecialDamageType element) {
    switch (element) {
        case ESpecialDamageType::Fire:
            return "Fire";
        case ESpecialDamageType::Ice:
            return "Ice";
        case ESpecialDamageType::Poison:
            return "Poison";
        case ESpecialDamageType::None:
            break;
    }
    return "None";
}

// Supplies the "Result" value of the "Finish battle" analytics entry; a value outside the four
// states gives an empty text.
const char* battleStateName(EBattleState state) {
    switch (state) {
        case EBattleState::Started:
            return "Started";
        case EBattleState::Won:
            return "Won";
        case EBattleState::Lose:
            return "Lose";
        case EBattleState::Leave:
            return "Leave";
    }
    return "";
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for non-ASCII bytes. The text is taken by value, so the caller's string
// keeps its case.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

BattleManager::BattleManager(EventService& eventService, BulletFactory& bulletFactory, ObjectFactory& objectFactory,
                             GameModelService& gameModelService, SoundManager* soundManager,
                             ImpactManager* impactManager)
    : _eventService(eventService),
      _impactManager(impactManager),
      _gameModelService(gameModelService),
      _soundManager(soundManager),
      _bulletsPool(bulletFactory, eventService),
      _effectsPool(objectFactory, eventService),
      _subscriptions(eventService) {
    _subscriptions.Subscribe(this, &BattleManager::handleCharacterDamageInflictedEvent);
    _subscriptions.Subscribe(this, &BattleManager::handleShotEvent);
    _subscriptions.Subscribe(this, &BattleManager::handleTowerTakesDamageEvent);
    _subscriptions.Subscribe(this, &BattleManager::handleBattleStateChange);
}

// Lets go of the event handlers before the members they work on are destroyed.
BattleManager::~BattleManager() { Dispose(); }

// Services fetched with TryResolve may be missing and are then kept as null. Only the pointers of
// EndServices are filled here; its callbacks stay empty, so steps such as PersistDefender are left
// out until SetEndServices supplies them. That call replaces the whole struct, so a later caller
// has to carry these pointers over, for example by starting from GetEndServices.
std::unique_ptr<BattleManager> BattleManager::Create(brindle::Container& container) {
    auto manager =
        std::make_unique<BattleManager>(container.Resolve<EventService>(), container.Resolve<BulletFactory>(),
                                        container.Resolve<ObjectFactory>(), container.Resolve<GameModelService>(),
                                        container.TryResolve<SoundManager>(), container.TryResolve<ImpactManager>());
    manager->SetTutorial({container.TryResolve<ITutorialGate>(), container.TryResolve<ITutorialState>()});
    EndServices end;
    end.Preferences = container.TryResolve<brindle::Preferences>();
    end.Analytics = container.TryResolve<AnalyticsAdapter>();
    end.Waves = container.TryResolve<WavesControllerBehaviour>();
    manager->SetEndServices(std::move(end));
    return manager;
}

bool BattleManager::tutorialShowing() const { return _tutorial.State && _tutorial.State->IsShowing(); }

// The destructor calls this as well, so an explicit call is followed by a second one.
void BattleManager::Dispose() {
    _subscriptions.Dispose();
    _characters.clear();
}

void BattleManager::RegisterCharacter(CharacterBehaviour& character) {
    const CharacterModel* model = character.ModelPtr();
    if (!model) return;
    // Characters hold no reference to the manager, so those destroyed leave their entries behind: drop them here.
    std::erase_if(_characters, [](const auto& entry) { return !entry.second; });
    // The first character registered under a model stays. Because the key is an address, the sweep
    // above has to come first: a new model allocated where a destroyed character's model used to
    // be would otherwise find its key taken and be refused.
    _characters.try_emplace(model, brindle::Ref<CharacterBehaviour>(&character));
}

std::vector<CharacterBehaviour*> BattleManager::Characters() const {
    std::vector<CharacterBehaviour*> living;
    for (const auto& [model, character] : _characters)
        if (CharacterBehaviour* c = character.Get()) living.push_back(c);
    return living;
}

// Looks up by address, so an equal copy of a model is not found. A destroyed character whose entry
// is still in the map also gives nullptr.
CharacterBehaviour* BattleManager::FindCharacter(const CharacterModel& model) const {
    auto it = _characters.find(&model);
    return it == _characters.end() ? nullptr : it->second.Get();
}

// Works on the weapon as it is passed in, so calling it twice on one weapon applies the skills
// twice. Damage skills compound in list order with rounding after each: a weapon of 100 with two
// matching skills of 0.1 becomes 110, then 121. A skill of none of the three tested types changes
// nothing.
void BattleManager::ApplySkillsOnWeapon(const DefenderModel& defender, WeaponModel& weapon) const {
    for (const auto& skill : defender.Skills) {
        if (!skill.get()) continue;
        if (const auto* damage = dynamic_cast<const DamageSkillModel*>(skill.get())) {
            if (damage->Floor == weapon.ZoneType)
                weapon.Damage =
                    brindle::RoundToInt((1.0f + damage->AddDamagePercent) * static_cast<float>(weapon.Damage));
        } else if (const auto* stun = dynamic_cast<const StunSkillModel*>(skill.get())) {
            if (weapon.Impact.Type == EImpactType::Stun) weapon.Impact.ApplyChance += stun->AddChancePercent;
        } else if (const auto* penetration = dynamic_cast<const ArmorPenetrationSkillModel*>(skill.get())) {
            // Capped at certainty: 0.8 plus a skill of 0.3 gives 1.
            weapon.ArmorPenetrationChance =
                std::min(weapon.ArmorPenetrationChance + penetration->PenetrationPercent, 1.0f);
        }
    }
}

// Accepts a missing sound manager and an empty key, so callers can pass a weapon's sound without
// checking it.
void BattleManager::playSound(const std::string& key) const {
    if (_soundManager && !key.empty()) _soundManager->SoundPlayByType(key);
}

// Computes the damage from a weapon or an impact, applies the tutorial's rules, announces the hit
// and lowers the health. A survivor may then receive the weapon's impact, while a character at 0
// goes on to the death steps. An event carrying neither a weapon nor an impact is ignored.
bool BattleManager::handleCharacterDamageInflictedEvent(const CharacterDamageInflictedEvent& message) {
    CharacterBehaviour* character = message.Character.Get();
    if (!character || !character->ModelPtr()) return true;
    CharacterModel& model = character->Model();
    // The hit counts only for the very character registered under this model; an unregistered one,
    // or a second one sharing the model, is passed over.
    if (FindCharacter(model) != character) return true;

    brindle::Random& random = brindle::Random::Shared();
    float raw = 0.0f;
    ESpecialDamageType element = ESpecialDamageType::None;
    if (message.WeaponModel) {
        const WeaponModel& weapon = *message.WeaponModel;
        int armour = model.Resistance.Weapon;
        // Penetration is rolled once per hit and lowers the armour for this hit only, not below 0.
        // With damage 20 and armour 2, raw is 20 - 0.3 * 40 = 8; a successful penetration of 1
        // leaves armour 1 and raw 14. Armour 4 gives -4, which the clamp below turns into 0.
        if (random.Value() < weapon.ArmorPenetrationChance) armour = std::max(armour - weapon.ArmorPenetration, 0);
        raw = static_cast<float>(weapon.Damage) - ARMOR_PER_LEVEL * static_cast<float>(weapon.Damage * armour);
    } else if (message.ImpactModel) {
        // Impacts hurt enemies only.
        if (!character->Enemy()) return true;
        const ImpactModel& impact = *message.ImpactModel;
        element = impact.Element;
        // The resistance value is a multiplier, not a reduction: 1.5 turns an impact of 10 into
        // 15, and 0 cancels it. An impact without an element, or one that ignores vulnerability,
        // keeps the factor 1.
        float factor = 1.0f;
        if (!impact.IgnoreVulnerability) {
            if (element == ESpecialDamageType::Fire) factor = model.Resistance.Fire;
            if (element == ESpecialDamageType::Ice) factor = model.Resistance.Ice;
            if (element == ESpecialDamageType::Poison) factor = model.Resistance.Poison;
        }
        raw = factor * impact.Value;
    } else {
        return true;
    }
    // The damage factor is applied before the single rounding, and the clamp keeps a negative
    // result from healing the target.
    int damage = std::max(0, brindle::RoundToInt(raw * character->GetDamageFactor()));
    const EnemyModel* enemy = character->Enemy();
    const bool tutorial = tutorialShowing();
    // The gate is asked whether or not the tutorial is showing. A refusal only zeroes the damage:
    // the hit is still announced, and a surviving defender can still receive the weapon's impact.
    if (character->IsDefender() && _tutorial.Gate && !_tutorial.Gate->CanDamageOnDefenders()) damage = 0;
    if (enemy && tutorial && enemy->Kind == TUTORIAL_RAM) damage = 1;

    // Sent before the health is lowered, and with at least 1 even when the health is about to lose
    // nothing.
    _eventService.SendMessage(CharacterTakesDamageEvent(message.Character, std::max(damage, 1), element));
    model.Health.Value = std::max(0, model.Health.Value - damage);
    if (enemy && tutorial) {
        // The tutorial's ram lasts a few blows; every other enemy falls at once while one-shots are allowed.
        if (enemy->Kind == TUTORIAL_RAM) {
            if (model.Health.Value > TUTORIAL_RAM_HEALTH)
                model.Health.Value = TUTORIAL_RAM_HEALTH;
            else
                model.Health.Value = std::max(0, model.Health.Value - 1);
        } else if (_tutorial.Gate && _tutorial.Gate->CanUseOneShot()) {
            model.Health.Value = 0;
        }
    }

    if (model.Health.Value > 0) {
        // A weapon's impact is rolled only when it can take: an impact with no chance is as good as none.
        if (message.WeaponModel && _impactManager && message.WeaponModel->Impact.ApplyChance > 0.0f) {
            const ImpactModel& impact = message.WeaponModel->Impact;
            if (random.Value() < impact.ApplyChance) {
                if (impact.Type == EImpactType::ElementalDamage) {
                    _impactManager->ElementalCast(impact, character);
                } else {
                    _impactManager->SingleCast(impact, character);
                }
            }
        }
        // A hit that was reduced to 0 plays no damage animation.
        if (damage >= 1) _eventService.SendMessage(CharacterDamageAnimationEvent(message.Character));
        return true;
    }
    // The kill is counted before it is announced, so that the enemy whose death ends the battle is counted.
    if (enemy) {
        _deadUnitsPowerAmount += enemy->Power;
        _deadUnitsCounter += 1;
    }
    // A fallen defender's body is gone by the battle's end, when the living are written back: his record learns
    // of his fall now, or he would come back whole.
    if (const DefenderModel* defender = character->Defender(); defender && _end.PersistDefender)
        _end.PersistDefender(*defender);
    _eventService.SendMessage(CharacterDeadEvent(character->GetGameObject().GetRef()));
    playSound("Random_Hurt");
    return true;
}

bool BattleManager::handleTowerTakesDamageEvent(const TowerTakesDamageEvent& message) {
    const WeaponModel& weapon = message.Model;
    playSound(weapon.AttackSoundKind);
    // A weapon's own tower damage takes precedence when it is at least 1; with TowerDamage 0 and
    // Damage 12 the tower loses 12.
    const int damage = weapon.TowerDamage >= 1 ? weapon.TowerDamage : weapon.Damage;
    InteractiveProperty<int>& health = _gameModelService.PlayerModel.Properties.Health;
    health.Value = std::max(0, health.Value - damage);
    // Has to precede the test for 0, so that a blow larger than the remaining health does not
    // announce the tower's fall during the tutorial. With a MaxValue of 500 the health is held at
    // 300 or more.
    if (tutorialShowing()) health.Value = std::max(health.Value, health.MaxValue * TUTORIAL_TOWER_PERCENT / 100);
    if (health.Value == 0) _eventService.SendMessage(TowerDestroyEvent());
    _eventService.SendMessage(TowerHealthChangedEvent(health.Value, health.MaxValue));
    return true;
}

// Builds a chain in which each object is the parent of the next: projectile, shot effect, trail. A
// link that cannot be created ends the chain, and what already exists stays. The sound comes
// first, so it is heard even when the shooter is already gone.
bool BattleManager::handleShotEvent(const ShotEvent& message) {
    const WeaponModel& weapon = message.Weapon;
    const ICharacterView* shooter = message.Character.Get();
    playSound(weapon.AttackSoundKind);
    if (!shooter) return true;

    FactoryDescriptionBuilder bullet = FactoryDescriptionBuilder::Object(EFactoryType::Bullet);
    bullet.Kind(weapon.BulletKind)
        .AtPosition(shooter->Position())
        .Attacker(*shooter)
        .Target(message.Target.Get())
        .Model(weapon);
    brindle::GameObject* projectile = _bulletsPool.Create(bullet.Build());
    // A full pool gives nothing: this shot is simply not seen.
    if (!projectile) return true;

    // The kind keeps its case and only the template path is lowered: BulletKind "Arrow" gives the
    // kind "effects-Arrow" and the template "Effects/effects-arrow".
    const std::string effectKind = "effects-" + weapon.BulletKind;
    FactoryDescriptionBuilder effect = FactoryDescriptionBuilder::Object(EFactoryType::Bullet);
    effect.Kind(effectKind)
        .PositionStyle(EPositionSettings::OverrideWorldPosition)
        .AtPosition(projectile->GetTransform().Position())
        .Template("Effects/" + lower(effectKind))
        .Parent(projectile);
    brindle::GameObject* shotEffect = _effectsPool.Create(effect.Build());
    if (!shotEffect) return true;

    const brindle::Transform* marker = shotEffect->GetTransform().Find("trailMarker");
    std::string trailKind;
    // An elemental weapon gets its trail whoever fires it; a plain one only when a defender fires
    // it and its zone is not Mortar. Both need the marker, since the trail is placed there.
    // "Arrow" with Fire gives "trail_Arrow_Fire".
    if (weapon.Impact.Element != ESpecialDamageType::None) {
        if (!marker) return true;
        trailKind = "trail_" + weapon.BulletKind + "_" + elementName(weapon.Impact.Element);
    } else if (shooter->IsDefender() && weapon.ZoneType != EZoneType::Mortar && marker) {
        trailKind = "trail_" + weapon.BulletKind + "_None";
    } else {
        return true;
    }
    FactoryDescriptionBuilder trail = FactoryDescriptionBuilder::Object(EFactoryType::FX);
    trail.Kind(trailKind)
        .PositionStyle(EPositionSettings::OverrideWorldPosition)
        .AtPosition(marker->Position())
        .Template("ElementalTrace/" + lower(trailKind))
        .Parent(shotEffect);
    _effectsPool.Create(trail.Build());
    return true;
}

// Books the end of a battle, whichever way it ended. The order matters: defenders' health goes
// into the records and the wounded are cleared before the records are sent, and the counters and
// registry are emptied only after their last use.
bool BattleManager::handleBattleStateChange(const BattleStateChangeEvent& message) {
    if (message.State == EBattleState::Started) return true;
    // Only the characters of this battle are written back: destroyed ones have left the registry.
    for (const auto& [model, character] : _characters) {
        if (!character) continue;
        if (const DefenderModel* defender = character->Defender(); defender && _end.PersistDefender)
            _end.PersistDefender(*defender);
    }
    const int wounded = _end.CleanWounded ? _end.CleanWounded() : 0;
    if (_end.SaveDefendersPersistents) _end.SaveDefendersPersistents();
    // Without Preferences the stored count reads as 0, so finished is 1 at each battle's end.
    const int finished = (_end.Preferences ? _end.Preferences->GetInt(FINISHED_BATTLE_NUMBER, 0) : 0) + 1;
    if (_end.Analytics)
        _end.Analytics->AddEvent(
            "Finish battle",
            Json{{"Wounded", wounded}, {"Result", battleStateName(message.State)}, {"BattleNumber", finished}});
    // An exact match rather than a threshold: while the stored count is kept, battle 6 and later
    // ones do not report again.
    if (finished == ATTRIBUTION_BATTLE && _end.Attribution) _end.Attribution(ATTRIBUTION_BATTLE_EVENT);
    if (_end.Preferences) {
        _end.Preferences->SetInt(FINISHED_BATTLE_NUMBER, finished);
        _end.Preferences->Save();
    }
    if (_end.SaveAssignments)
        _end.SaveAssignments(_gameModelService.PlayerModel, [](const std::optional<std::string>& error) {
            if (error) brindle::Log::Error(*error);
        });
    // Leaving forfeits the power gained, but the number of killed enemies is still reported.
    if (message.State == EBattleState::Leave) _deadUnitsPowerAmount = 0;
    const WavesControllerBehaviour* waves = _end.Waves;
    _eventService.SendMessage(UiEndBattleEvent(
        message.State == EBattleState::Won, waves ? waves->GetCurrentMissionId() : 0, _deadUnitsPowerAmount, wounded,
        waves ? waves->GetKilledWavesCount() : 0, _deadUnitsCounter, waves ? waves->GetCurrentMissionLevel() : 0));
    // Reset only now because the event above carries both totals.
    _deadUnitsPowerAmount = 0;
    _deadUnitsCounter = 0;
    // Characters have to be registered again for the next battle; until then hits on them are
    // ignored.
    _characters.clear();
    return true;
}

}  // namespace brindlemark
