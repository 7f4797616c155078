#include "game/battle_demo_behaviour.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/character_state_machine.hpp"
#include "battle/ai/target_searcher_factory.hpp"
#include "battle/pathfinding/object_tags.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/di/container.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/character_state_finished_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/util/log_util.hpp"
#include "progression/backend/offline_backend_client.hpp"

#include <algorithm>
#include <string>

namespace brindlemark {
namespace {

// The walkable row of the battle ground and where the enemies come from and stop.
constexpr float GROUND_Y = 156.0f;
// Enemies start at the low end of x and walk towards greater x, stopping short of the tower body
// at 1800.
constexpr float SPAWN_X = 26.0f;
constexpr float FRONT_X = 1560.0f;
// Where the defenders stand on the stand-in tower, and the tower's body that enemies strike.
const brindle::Vector3 DEFENDER_PLACES[] = {
    {1776.0f, 340.0f, 0.0f}, {1808.0f, 340.0f, 0.0f}, {1776.0f, 236.0f, 0.0f}, {1808.0f, 236.0f, 0.0f}};

// One wave of equal enemies; type, kind and level together select the balance entry.
struct Group {
    EEnemyType type;
    const char* kind;
    int count;
    int level;
};
// Sent in this order, starting again from the first after the last.
const Group GROUPS[] = {{EEnemyType::Melee, "swordsman", 3, 1}, {EEnemyType::Ranged, "archer", 2, 2},
                        {EEnemyType::Melee, "spearman", 3, 2},  {EEnemyType::Melee, "knight", 2, 5},
                        {EEnemyType::Ranged, "slinger", 3, 1},  {EEnemyType::Melee, "axeman", 3, 3}};

}  // namespace

void BattleDemoBehaviour::Inject(brindle::Container& container) {
    _eventService = &container.Resolve<EventService>();
    _objectFactory = &container.Resolve<ObjectFactory>();
    _searchers = &container.Resolve<TargetSearcherFactory>();
    _balanceService = &container.Resolve<BalanceService>();
    _gameModelService = &container.Resolve<GameModelService>();
    // The text resources are optional: without them loadBuiltInGame does nothing.
    _resources = container.TryResolve<brindle::TextResources>();
}

// Tests whether the object still exists, not whether the character is alive, so a dead enemy
// counts towards MAX_ENEMIES until its object is gone.
std::vector<brindle::Ref<brindle::GameObject>> BattleDemoBehaviour::GetEnemies() const {
    std::vector<brindle::Ref<brindle::GameObject>> living;
    for (const auto& enemy : _enemies)
        if (enemy) living.push_back(enemy);
    return living;
}

void BattleDemoBehaviour::Start() {
    if (!_eventService) return;
    // Subscribed before the first group is sent, so that no finished walk goes unheard.
    _subscriptions.emplace(*_eventService);
    _subscriptions->Subscribe(this, &BattleDemoBehaviour::handleCharacterStateFinished);
    // Must come before placeDefenders, which reads the player's tower zones, and sendGroup, which
    // asks the balance for enemy models.
    loadBuiltInGame();
    brindle::GameObject& tower = GetScene().CreateGameObject("DemoTowerBody");
    tower.SetTag(ObjectTags::TOWER);
    tower.GetTransform().SetPosition({1800.0f, 160.0f, 0.0f});
    auto& box = tower.AddComponent<brindle::BoxCollider2D>();
    box.SetSize({100.0f, 240.0f});
    box.SetOffset({0.0f, 120.0f});
    box.SetTrigger(true);
    _tower = tower.GetRef();
    placeDefenders();
    sendGroup();
}

void BattleDemoBehaviour::loadBuiltInGame() {
    // Before the start-up chain exists nothing loads the balance and the player: take the built-in ones.
    if (_balanceService->Initialized() || !_resources) return;
    // The client lives only for this call and Start reads the loaded data straight afterwards, so
    // both answers have to arrive before this method returns.
    OfflineBackendClient client(*_resources);
    client.LoadBalanceData([&](const BackendError& error, std::optional<BalanceData> data) {
        if (error) LogUtil::Error("Battle demo: {0}", *error);
        if (data) _balanceService->Init(std::move(*data));
    });
    client.LoadPlayerModel([&](const BackendError& error, std::optional<LoadPlayerModelResult> result) {
        if (error) LogUtil::Error("Battle demo: {0}", *error);
        if (result) _gameModelService->PlayerModel = std::move(result->PlayerModel);
    });
}

// Fills the places in floor order until they run out; with six assigned defenders the last two
// stay out. An id without a model uses up no place.
void BattleDemoBehaviour::placeDefenders() {
    size_t place = 0;
    for (const TowerZoneModel& floor : _gameModelService->PlayerModel.TowerZones) {
        for (const std::string& id : floor.AssignedDefenders) {
            if (place >= std::size(DEFENDER_PLACES)) return;
            const std::optional<DefenderModel> defender = _gameModelService->GetDefender(id);
            if (!defender) continue;
            brindle::GameObject* object = _objectFactory->Create(
                FactoryDescriptionBuilder::FromModel(*defender).AtPosition(DEFENDER_PLACES[place++]).Build());
            if (CharacterBehaviour* character = object ? object->GetComponent<CharacterBehaviour>() : nullptr) {
                character->SetDirection(EDirection::Left);
                _defenders.emplace_back(character);
            }
        }
    }
}

void BattleDemoBehaviour::sendGroup() {
    // Checked once per group, so a group sent just below the limit can go over it. A refused group
    // is not skipped: _groups has not advanced, and the same one is tried next time.
    if (static_cast<int>(GetEnemies().size()) >= MAX_ENEMIES) return;
    const Group& group = GROUPS[static_cast<size_t>(_groups++) % std::size(GROUPS)];
    for (int i = 0; i < group.count; ++i) {
        const std::optional<EnemyModel> model =
            _balanceService->GetEnemyModel(EnemyDescriptor(EEnemyRace::Human, group.type, group.kind, group.level));
        if (!model) continue;
        const brindle::Vector3 start{SPAWN_X + 26.0f * static_cast<float>(i), GROUND_Y, 0.0f};
        brindle::GameObject* object =
            _objectFactory->Create(FactoryDescriptionBuilder::FromModel(*model).AtPosition(start).Build());
        CharacterBehaviour* enemy = object ? object->GetComponent<CharacterBehaviour>() : nullptr;
        if (!enemy) continue;
        // Listed before the move order, because the handler of finished walks ignores objects that
        // are not in _enemies.
        _enemies.emplace_back(object);
        const float front = FRONT_X - (group.type == EEnemyType::Ranged ? 260.0f : 0.0f);
        // Starts rise with i while stops fall, which keeps the enemies 26 apart at both ends.
        // Three melee enemies start at 26, 52 and 78 and stop at 1560, 1534 and 1508; ranged ones
        // stop 260 earlier, the first at 1300.
        enemy->Move({front - 26.0f * static_cast<float>(i), GROUND_Y, 0.0f});
    }
}

void BattleDemoBehaviour::Update() {
    const float dt = GetScene().GetTime().DeltaTime();
    _enemies.erase(std::remove_if(_enemies.begin(), _enemies.end(), [](const auto& e) { return !e; }), _enemies.end());
    _groupTimer += dt;
    if (_groupTimer >= GROUP_DELAY) {
        // Reset even when sendGroup refuses, so the next try comes a full GROUP_DELAY later.
        _groupTimer = 0.0f;
        sendGroup();
    }
    _orderTimer += dt;
    // Everything below runs about twice a second; the clean-up and the group timer above run each
    // frame.
    if (_orderTimer < 0.5f) return;
    _orderTimer = 0.0f;
    // The stand-in tower never falls.
    auto& health = _gameModelService->PlayerModel.Properties.Health;
    // With a maximum of 100, a value of 49 jumps back to 100 and 50 stays.
    if (health.Value < health.MaxValue / 2) health.Value = health.MaxValue;
    const bool anyAlive = std::any_of(_enemies.begin(), _enemies.end(), [](const auto& e) {
        const CharacterBehaviour* c = e ? e->template GetComponent<CharacterBehaviour>() : nullptr;
        return c && c->IsAlive();
    });
    if (!anyAlive) return;
    for (const auto& defender : _defenders) {
        CharacterBehaviour* character = defender.Get();
        // Defenders already attacking get no new order from this pass; those gone or dead are
        // passed over.
        if (!character || !character->IsAlive() || character->CurrentState() == CharacterStateMachine::ATTACK) continue;
        character->Attack(_searchers->Create(&GetGameObject()));
    }
}

bool BattleDemoBehaviour::handleCharacterStateFinished(const CharacterStateFinishedEvent& message) {
    brindle::GameObject* object = message.Character.Get();
    if (!object || message.StateId != CharacterStateMachine::WALK) return true;
    // Walks of defenders and other characters end here; only enemies sent by sendGroup go on to
    // strike the tower.
    if (std::none_of(_enemies.begin(), _enemies.end(), [&](const auto& e) { return e.Get() == object; })) return true;
    if (CharacterBehaviour* enemy = object->GetComponent<CharacterBehaviour>()) enemy->Attack(_tower);
    return true;
}

}  // namespace brindlemark
