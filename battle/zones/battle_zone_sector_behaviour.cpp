#include "battle/zones/battle_zone_sector_behaviour.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/character_view.hpp"
#include "battle/ai/squad_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/sector_become_empty_event.hpp"

#include <algorithm>

namespace brindlemark {

void BattleZoneSectorBehaviour::Inject(brindle::Container& container) { Inject(container.Resolve<EventService>()); }

void BattleZoneSectorBehaviour::Inject(EventService& eventService) {
    _eventService = &eventService;
    _subscriptions.emplace(eventService);
    _subscriptions->Subscribe(this, &BattleZoneSectorBehaviour::handleBattleStateChange);
    _subscriptions->Subscribe(this, &BattleZoneSectorBehaviour::handleCharacterDeath);
}

void BattleZoneSectorBehaviour::OnDestroy() {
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

void BattleZoneSectorBehaviour::SetSquad(SquadController* squad) {
    if (squad != _squad) {
        attachments().Clear();
        _characterViewMap.clear();
    }
    _squad = squad;
}

ISquad* BattleZoneSectorBehaviour::SectorSquad() const { return _squad; }

std::optional<brindle::Vector3> BattleZoneSectorBehaviour::Attach(brindle::GameObject& enemy) {
    const auto* character = enemy.GetComponent<CharacterBehaviour>();
    const ICharacterView* view = character ? character->View() : nullptr;
    std::optional<brindle::Vector3> place = view ? attachments().Attach(*view) : std::nullopt;
    if (!place) {
        brindle::Log::Debug("Can't attach enemy " + enemy.Name() + " to sector " + GetGameObject().Name());
        return std::nullopt;
    }
    _characterViewMap[enemy.Handle()] = view;
    return place;
}

void BattleZoneSectorBehaviour::Detach(brindle::GameObject& enemy) {
    auto it = _characterViewMap.find(enemy.Handle());
    if (it == _characterViewMap.end()) return;
    attachments().Detach(*it->second);
    _characterViewMap.erase(it);
}

float BattleZoneSectorBehaviour::GetOffset() const {
    const auto* box = GetGameObject().GetComponent<brindle::BoxCollider2D>();
    const float width = box ? box->Bounds().width : 0.0f;
    const float used = _attachments ? _attachments->GetWidth() : 0.0f;
    return (width - used) * 0.5f;
}

void BattleZoneSectorBehaviour::Clear() {
    SetSquad(nullptr);
    clearEnemies();
}

std::vector<brindle::Ref<brindle::GameObject>> BattleZoneSectorBehaviour::GetEnemies() const {
    std::vector<brindle::Ref<brindle::GameObject>> enemies;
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

void BattleZoneSectorBehaviour::removeEnemy(brindle::GameObject* enemy) {
    auto it = std::find_if(_enemiesInSector.begin(), _enemiesInSector.end(),
                           [&](const auto& ref) { return ref.Block() == enemy->Handle(); });
    if (it == _enemiesInSector.end()) return;
    _enemiesInSector.erase(it);
    if (_enemiesInSector.empty() && _eventService) _eventService->SendMessage(SectorBecomeEmptyEvent(this));
}

void BattleZoneSectorBehaviour::clearEnemies() {
    if (_enemiesInSector.empty()) return;
    _enemiesInSector.clear();
    if (_eventService) _eventService->SendMessage(SectorBecomeEmptyEvent(this));
}

bool BattleZoneSectorBehaviour::handleBattleStateChange(const BattleStateChangeEvent& message) {
    if (message.State != EBattleState::Started) clearEnemies();
    return true;
}

bool BattleZoneSectorBehaviour::handleCharacterDeath(const CharacterDeadEvent& message) {
    brindle::GameObject* dead = message.Character.Get();
    if (!dead) return true;
    removeEnemy(dead);
    Detach(*dead);
    return true;
}

void BattleZoneSectorBehaviour::Hide() {
    if (brindle::Transform* highlight = GetTransform().Find("HighlightedSector"))
        highlight->GetGameObject().SetActive(false);
}

}  // namespace brindlemark
