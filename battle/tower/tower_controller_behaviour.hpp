#pragma once

#include "battle/i_tower_controller.hpp"
#include "battle/tower/i_tower_floors.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/di/i_installer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/models/tower_zone_model.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {
class SpriteLibrary;
class TextResources;
}  // namespace brindle

namespace brindlemark {

class BattleStateChangeEvent;
class DefenceZoneBehaviour;
class DefenceZoneSelectorBehaviour;
class EventService;
class GameModelService;
class IFactory;
class TowerUpgradedEvent;

/// The tower: builds its backdrop, floors and decorations from the layout of the castle level ("Templates/
/// TowerUpgradeLevels" and "Templates/TowerTemplates_<n>"), gives every selectable floor a selector and an
/// indication panel, answers the battle's floor questions and refills the tower's health at every battle end.
/// World units; a layout cell is CELL_WORLD_SIZE wide. Main thread only.
class TowerControllerBehaviour : public brindle::Component,
                                 public brindle::IInjectable,
                                 public brindle::IInstaller,
                                 public ITowerController,
                                 public ITowerFloors {
public:
    /// World units per layout cell (the path grid's cell).
    static constexpr int CELL_WORLD_SIZE = 52;
    /// Text resources of the level list and of layout n (the prefix followed by n).
    static constexpr const char* LEVELS_RESOURCE = "Templates/TowerUpgradeLevels";
    static constexpr const char* LAYOUT_RESOURCE_PREFIX = "Templates/TowerTemplates_";

    /// What the tower builds with. Everything given must outlive the component; Copies, Resources and Sprites may be
    /// null (no selectors and panels, no layouts, no backdrop sprites).
    struct Services {
        EventService* Events = nullptr;
        GameModelService* Models = nullptr;
        /// Makes floors, backdrop parts and decorations from templates.
        IFactory* Objects = nullptr;
        /// Copies the selector and indication-panel objects.
        IFactory* Copies = nullptr;
        /// Plays a sound effect by key (the scene's SoundManager); may be empty (silent).
        std::function<void(const std::string&)> PlaySound;
        const brindle::TextResources* Resources = nullptr;
        brindle::SpriteLibrary* Sprites = nullptr;
    };

    /// Scene objects copied for every selectable floor: its selector, and its indication panel.
    brindle::Ref<brindle::GameObject> DefenceZoneFrame;
    brindle::Ref<brindle::GameObject> DefenceZoneIndicationPanel;

    TowerControllerBehaviour();
    ~TowerControllerBehaviour() override;

    /// Registers the tower with the container (as itself, ITowerController and ITowerFloors).
    void InstallBindings(brindle::Container& container) override;
    void Inject(brindle::Container& container) override;
    void Inject(Services services);

    /// Reads the level list and builds the tower from the player model (the first build: silent).
    void Initialize() override;

    std::vector<brindle::Ref<brindle::GameObject>> GetAllFloors() const override;
    /// The selectable floors with at least one living defender, in building order.
    std::vector<brindle::Ref<brindle::GameObject>> GetFloorsWithCharacters() const;
    /// The selectors of those floors, in building order (the tutorial highlights them).
    std::vector<DefenceZoneSelectorBehaviour*> GetSelectorFloors() const;
    /// Living defenders on those floors over the player's defender limit (0 when the limit is 0 or less).
    float GetRatioHeroesOnTowerAndMaxHeroes() const;
    std::optional<std::vector<IDefenceZone*>> GetSplashFloors(const IDefenceZone& floor) const override;
    /// The selectors built, one per selectable floor.
    std::vector<brindle::Ref<brindle::GameObject>> Selectors() const { return _selectors; }
    std::vector<brindle::Ref<brindle::GameObject>> IndicationPanels() const { return _zoneIndication; }
    /// The layout number used by the last build (-1 before the first).
    int LayoutNumber() const { return _layoutNumber; }
    /// The layout number for a tower level: the last entry of levels not above it, 0 when none is.
    static int LayoutFor(const std::vector<int>& levels, int towerLevel);
    /// A floor record with level above 0, not a stub, of one of the four floor types.
    static bool IsSelectable(const TowerZoneModel& floor);

protected:
    void OnDestroy() override;

private:
    void buildTower(bool firstInit);
    void createRoom(size_t recordIndex, brindle::Vector3 position);
    void destroyBuild();
    bool handleBattleStateChange(const BattleStateChangeEvent& message);
    bool handleTowerUpgraded(const TowerUpgradedEvent& message);

    Services _services;
    std::vector<int> _levels;
    bool _levelsRead = false;
    int _layoutNumber = -1;
    /// The floors built, in building order, each with the position of its record in PlayerModel.TowerZones.
    struct Room {
        size_t Record = 0;
        brindle::Ref<brindle::GameObject> Floor;
    };
    std::vector<Room> _rooms;
    std::vector<brindle::Ref<brindle::GameObject>> _towerBacks;
    std::vector<brindle::Ref<brindle::GameObject>> _zoneIndication;
    std::vector<brindle::Ref<brindle::GameObject>> _selectors;
    std::optional<SubscriptionHolder> _subscriptions;
};

}  // namespace brindlemark
