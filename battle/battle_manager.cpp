#include "battle/battle_manager.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/i_character_view.hpp"
#include "battle/impacts/impact_manager.hpp"
#include "engine/core/random.hpp"
#include "engine/core/rounding.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/events/character_damage_animation_event.hpp"
#include "foundation/events/character_damage_inflicted_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/character_takes_damage_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/shot_event.hpp"
#include "foundation/events/tower_destroy_event.hpp"
#include "foundation/events/tower_health_changed_event.hpp"
#include "foundation/events/tower_takes_damage_event.hpp"
#include "foundation/factories/bullet_factory.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/models/armor_penetration_skill_model.hpp"
#include "foundation/models/damage_skill_model.hpp"
#include "foundation/models/stun_skill_model.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/sound/sound_manager.hpp"

#include <algorithm>

namespace brindlemark {
namespace {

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
}

BattleManager::~BattleManager() { Dispose(); }

std::unique_ptr<BattleManager> BattleManager::Create(brindle::Container& container) {
    return std::make_unique<BattleManager>(container.Resolve<EventService>(), container.Resolve<BulletFactory>(),
                                           container.Resolve<ObjectFactory>(), container.Resolve<GameModelService>(),
                                           container.TryResolve<SoundManager>(), container.TryResolve<ImpactManager>());
}

void BattleManager::Dispose() {
    _subscriptions.Dispose();
    _characters.clear();
}

void BattleManager::RegisterCharacter(CharacterBehaviour& character) {
    const CharacterModel* model = character.ModelPtr();
    if (!model) return;
    // Characters hold no reference to the manager, so those destroyed leave their entries behind: drop them here.
    std::erase_if(_characters, [](const auto& entry) { return !entry.second; });
    _characters.try_emplace(model, brindle::Ref<CharacterBehaviour>(&character));
}

std::vector<CharacterBehaviour*> BattleManager::Characters() const {
    std::vector<CharacterBehaviour*> living;
    for (const auto& [model, character] : _characters)
        if (CharacterBehaviour* c = character.Get()) living.push_back(c);
    return living;
}

CharacterBehaviour* BattleManager::FindCharacter(const CharacterModel& model) const {
    auto it = _characters.find(&model);
    return it == _characters.end() ? nullptr : it->second.Get();
}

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
            weapon.ArmorPenetrationChance =
                std::min(weapon.ArmorPenetrationChance + penetration->PenetrationPercent, 1.0f);
        }
    }
}

void BattleManager::playSound(const std::string& key) const {
    if (_soundManager && !key.empty()) _soundManager->SoundPlayByType(key);
}

bool BattleManager::handleCharacterDamageInflictedEvent(const CharacterDamageInflictedEvent& message) {
    CharacterBehaviour* character = message.Character.Get();
    if (!character || !character->ModelPtr()) return true;
    CharacterModel& model = character->Model();
    if (FindCharacter(model) != character) return true;

    brindle::Random& random = brindle::Random::Shared();
    float raw = 0.0f;
    ESpecialDamageType element = ESpecialDamageType::None;
    if (message.WeaponModel) {
        const WeaponModel& weapon = *message.WeaponModel;
        int armour = model.Resistance.Weapon;
        if (random.Value() < weapon.ArmorPenetrationChance) armour = std::max(armour - weapon.ArmorPenetration, 0);
        raw = static_cast<float>(weapon.Damage) - ARMOR_PER_LEVEL * static_cast<float>(weapon.Damage * armour);
    } else if (message.ImpactModel) {
        // Impacts hurt enemies only.
        if (!character->Enemy()) return true;
        const ImpactModel& impact = *message.ImpactModel;
        element = impact.Element;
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
    const int damage = std::max(0, brindle::RoundToInt(raw * character->GetDamageFactor()));

    _eventService.SendMessage(CharacterTakesDamageEvent(message.Character, std::max(damage, 1), element));
    model.Health.Value = std::max(0, model.Health.Value - damage);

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
        if (damage >= 1) _eventService.SendMessage(CharacterDamageAnimationEvent(message.Character));
        return true;
    }
    // The kill is counted before it is announced, so that the enemy whose death ends the battle is counted.
    if (const EnemyModel* enemy = character->Enemy()) {
        _deadUnitsPowerAmount += enemy->Power;
        _deadUnitsCounter += 1;
    }
    _eventService.SendMessage(CharacterDeadEvent(character->GetGameObject().GetRef()));
    playSound("Random_Hurt");
    return true;
}

bool BattleManager::handleTowerTakesDamageEvent(const TowerTakesDamageEvent& message) {
    const WeaponModel& weapon = message.Model;
    playSound(weapon.AttackSoundKind);
    const int damage = weapon.TowerDamage >= 1 ? weapon.TowerDamage : weapon.Damage;
    InteractiveProperty<int>& health = _gameModelService.PlayerModel.Properties.Health;
    health.Value = std::max(0, health.Value - damage);
    if (health.Value == 0) _eventService.SendMessage(TowerDestroyEvent());
    _eventService.SendMessage(TowerHealthChangedEvent(health.Value, health.MaxValue));
    return true;
}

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

}  // namespace brindlemark
