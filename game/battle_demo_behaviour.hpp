#pragma once

#include "battle/zones/i_battle_sector.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"

#include <optional>
#include <vector>

namespace brindle {
class TextResources;
}

namespace brindlemark {

class BalanceService;
class CharacterBehaviour;
class CharacterStateFinishedEvent;
class EventService;
class GameModelService;
class ObjectFactory;
class TargetSearcherFactory;

/// Development builds: a battle to look at before the battle flow exists. The built-in player's defenders stand on
/// the tower and shoot at enemies of the built-in balance that walk in from the left in small groups, strike the
/// tower and die. The whole battle ground is one sector. Started by the game manager for `--battle-demo`.
class BattleDemoBehaviour : public brindle::Component, public brindle::IInjectable, public IBattleSector {
public:
    /// The command-line flag (development builds).
    static constexpr const char* FLAG = "battle-demo";
    /// Seconds between two groups, and the most enemies on the field at once.
    static constexpr float GROUP_DELAY = 5.0f;
    static constexpr int MAX_ENEMIES = 12;

    void Inject(brindle::Container& container) override;

    int SectorIndex() const override { return 0; }
    std::vector<brindle::Ref<brindle::GameObject>> GetEnemies() const override;
    ISquad* SectorSquad() const override { return nullptr; }

protected:
    void Start() override;
    void Update() override;

private:
    void loadBuiltInGame();
    void placeDefenders();
    void sendGroup();
    bool handleCharacterStateFinished(const CharacterStateFinishedEvent& message);

    EventService* _eventService = nullptr;
    ObjectFactory* _objectFactory = nullptr;
    TargetSearcherFactory* _searchers = nullptr;
    BalanceService* _balanceService = nullptr;
    GameModelService* _gameModelService = nullptr;
    const brindle::TextResources* _resources = nullptr;
    std::optional<SubscriptionHolder> _subscriptions;
    std::vector<brindle::Ref<brindle::GameObject>> _enemies;
    std::vector<brindle::Ref<CharacterBehaviour>> _defenders;
    brindle::Ref<brindle::GameObject> _tower;
    float _groupTimer = 0.0f;
    float _orderTimer = 0.0f;
    int _groups = 0;
};

}  // namespace brindlemark
