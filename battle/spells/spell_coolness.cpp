/*
 * Chills a sector and its neighbours and slows the squad holding the middle one. Start deals the
 * damage once, places the effects and makes the first cast; Update repeats the cast at each
 * cooldown and looks again at who holds the sector. The sector list filled in Start fixes where
 * casts land, while _cooled remembers whose time scale was changed, so that it can be set back.
 * With an empty target Start sets nothing up, and Update then runs the base timer alone.
 */
#include "battle/spells/spell_coolness.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/squad_controller.hpp"
#include "battle/effects/effects_manager.hpp"
#include "battle/impacts/impact_manager.hpp"
#include "battle/spells/i_spell_context.hpp"
#include "battle/zones/i_battle_sector.hpp"
#include "foundation/events/character_damage_inflicted_event.hpp"
#include "foundation/events/event_service.hpp"

#include <algorithm>

namespace brindlemark {
namespace {

IBattleSector* sectorOf(const brindle::Ref<brindle::GameObject>& object) {
    brindle::GameObject* go = object.Get();
    return go ? go->GetComponent<IBattleSector>() : nullptr;
}

// Null for an empty sector, and for a squad that is not a SquadController.
SquadController* holdingSquad(const brindle::Ref<brindle::GameObject>& sector) {
    IBattleSector* s = sectorOf(sector);
    return s ? dynamic_cast<SquadController*>(s->SectorSquad()) : nullptr;
}

}  // namespace

void SpellCoolness::Start() {
    brindle::GameObject* target = _sector.Get();
    if (!target) return;
    _sectors.push_back(_sector);
    if (IBattleSector* sector = sectorOf(_sector)) {
        WeaponModel weapon;
        // The fraction is dropped: 7.9 is sent as 7.
        weapon.Damage = static_cast<int>(_model.Damage);
        for (const auto& enemy : sector->GetEnemies())
            if (brindle::GameObject* object = enemy.Get())
                if (CharacterBehaviour* character = object->GetComponent<CharacterBehaviour>())
                    _spellManager.GetEventService().SendMessage(CharacterDamageInflictedEvent(character, weapon));
    }
    for (const char* kind : {"FxIce", "FxSnow"})
        if (brindle::GameObject* fx = _spellManager.CreateEffectOnSector(*target, kind)) _fxs.emplace_back(fx);
    const std::vector<brindle::GameObject*> sectors = _spellManager.GetSectors();
    auto it = std::find(sectors.begin(), sectors.end(), target);
    // A target outside the list gets no neighbours.
    if (it != sectors.end()) {
        const size_t index = static_cast<size_t>(it - sectors.begin());
        std::vector<brindle::GameObject*> neighbours;
        // With five sectors, index 0 gets only 1, index 2 gets 1 and 3, and index 4 gets only 3.
        if (index > 0) neighbours.push_back(sectors[index - 1]);
        if (index + 1 < sectors.size()) neighbours.push_back(sectors[index + 1]);
        for (brindle::GameObject* neighbour : neighbours) {
            _sectors.emplace_back(neighbour);
            if (brindle::GameObject* fx = _spellManager.CreateEffectOnSector(*neighbour, "FxSnow"))
                _fxs.emplace_back(fx);
        }
    }
    slowTheHoldingSquad();
    _castTimer.emplace(_timeService, CAST_IMPACTS_COOLDOWN);
    castImpacts();
}

// Compares the present holder with the squad slowed last: if A gives way to B, A returns to 1 and
// B is slowed; if nobody holds the sector, A just returns to 1. An unchanged holder is not
// touched.
void SpellCoolness::slowTheHoldingSquad() {
    SquadController* holding = holdingSquad(_sector);
    SquadController* cooled = _cooled.Get();
    if (cooled && cooled != holding) cooled->SetTimeScale(1.0f);
    if (holding && holding != cooled) holding->SetTimeScale(SQUAD_TIME_SCALE);
    _cooled = holding;
}

void SpellCoolness::castImpacts() {
    ImpactManager* impacts = _spellManager.GetImpactManager();
    if (!impacts) return;
    // A copy, so the casts go out with value 0 while the spell's own model stays as it was.
    ImpactModel chill = _model.Impact;
    chill.Value = 0.0f;
    for (const auto& sector : _sectors)
        if (IBattleSector* s = sectorOf(sector))
            for (const auto& enemy : s->GetEnemies())
                if (brindle::GameObject* object = enemy.Get())
                    impacts->ElementalCast(chill, object->GetComponent<CharacterBehaviour>());
}

void SpellCoolness::Update() {
    SpellBase::Update();
    if (!_castTimer || !_castTimer->Update()) return;
    _castTimer->Reset(0.0f);
    slowTheHoldingSquad();
    castImpacts();
}

void SpellCoolness::Finish() {
    if (SquadController* cooled = _cooled.Get()) cooled->SetTimeScale(1.0f);
    _cooled = nullptr;
    // Goes from the newest effect to the oldest and skips those already gone.
    for (auto it = _fxs.rbegin(); it != _fxs.rend(); ++it)
        if (brindle::GameObject* fx = it->Get()) EffectsManager::Release(*fx);
    _fxs.clear();
}

}  // namespace brindlemark
