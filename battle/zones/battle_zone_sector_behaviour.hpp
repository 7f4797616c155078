#pragma once

#include "battle/zones/i_battle_sector.hpp"
#include "battle/zones/sector_attachments_collection.hpp"
#include "engine/core/vector3.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/physics/i_trigger_handler_2d.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"

#include <map>
#include <optional>
#include <vector>

namespace brindle {
class Collider2D;
}

namespace brindlemark {

class BattleStateChangeEvent;
class CharacterDeadEvent;
class EventService;
class ICharacterView;
class SquadController;

/// One of the six sectors of the battle zone: a trigger box that knows which enemies stand inside it and packs the
/// squad holding it into a row from its right edge (2 units of padding). Needs a BoxCollider2D on its object.
/// Main thread only.
class BattleZoneSectorBehaviour : public brindle::Component,
                                  public brindle::IInjectable,
                                  public brindle::ITriggerHandler2D,
                                  public IBattleSector {
public:
    /// Gap between the sector's right edge and its first character, world units.
    static constexpr float POSITION_PADDING = 2.0f;

    /// Sector index, 0 nearest the tower; -1 until the battle zone sets it.
    int Index = -1;

    void Inject(brindle::Container& container) override;
    /// eventService must outlive the component.
    void Inject(EventService& eventService);

    /// The squad holding the sector, or nullptr. Setting another squad empties the packed row.
    SquadController* Squad() const { return _squad; }
    void SetSquad(SquadController* squad);

    /// A place in the row for the enemy object (its character's view), or none (with a debug line).
    std::optional<brindle::Vector3> Attach(brindle::GameObject& enemy);
    /// Frees the enemy's place in the row, if it has one.
    void Detach(brindle::GameObject& enemy);
    /// Half of the sector's free width: the margin that centres the row.
    float GetOffset() const;
    /// The squad loses the sector, then the enemy list is emptied.
    void Clear();
    /// Shows no indication (the child "HighlightedSector" is hidden).
    void Hide();

    int SectorIndex() const override { return Index; }
    std::vector<brindle::Ref<brindle::GameObject>> GetEnemies() const override;
    ISquad* SectorSquad() const override;

    void OnTriggerEnter2D(brindle::Collider2D& other) override;
    void OnTriggerExit2D(brindle::Collider2D& other) override;

protected:
    void OnDestroy() override;

private:
    SectorAttachmentsCollection& attachments();
    void removeEnemy(brindle::GameObject* enemy);
    void clearEnemies();
    bool handleBattleStateChange(const BattleStateChangeEvent& message);
    bool handleCharacterDeath(const CharacterDeadEvent& message);

    EventService* _eventService = nullptr;
    std::optional<SubscriptionHolder> _subscriptions;
    std::vector<brindle::Ref<brindle::GameObject>> _enemiesInSector;
    SquadController* _squad = nullptr;
    std::optional<SectorAttachmentsCollection> _attachments;
    std::map<const brindle::HandleBlock*, const ICharacterView*> _characterViewMap;
};

}  // namespace brindlemark
