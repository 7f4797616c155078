#pragma once

#include "engine/core/color.hpp"
#include "engine/core/vector2.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/mission.hpp"
#include "foundation/models/mission_prefs.hpp"
#include "foundation/models/missions_data.hpp"
#include "foundation/models/restrict.hpp"
#include "foundation/util/game_timer.hpp"
#include "progression/i_missions_preloader.hpp"
#include "ui/missions/ui_mission_on_map.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {
class Container;
class GameObject;
class Image;
class Preferences;
class Text;
}  // namespace brindle

namespace brindlemark {

class BattleStateChangeEvent;
class EventService;
class ExternalTemplateFactory;
class GameModelService;
class IBackendClient;
class IBattleStarter;
class ICameraControl;
class ITimeService;
class LocalizationService;
class SoundManager;
class SpriteCache;
class SubscriptionHolder;
class TowerUpgradedEvent;
class TutorialService;
class UiService;

/// The missions map laid over the town: every offered mission is an icon with its difficulty and stars on a
/// GRID_LENGTH x GRID_LENGTH grid of cells, no two new icons within a 3 x 5 block of each other; icons keep their
/// places between visits in the preference "Missions". A tap on an icon opens its info window (type, level,
/// factions, rewards, battles left or the refill countdown), whose start button starts the battle. While the map
/// is open the refill countdowns of used-up mission types run on game time and free their icons when they end.
///
/// A scene component, bound by the installer; start-up preloads the missions through IMissionsPreloader. Main
/// thread only; a backend answer that arrives after the map was closed changes nothing on screen.
class UIMissionsManager : public brindle::Component, public brindle::IInjectable, public IMissionsPreloader {
public:
    /// Device preference: the icons' places, a JSON list of MissionPrefs.
    static constexpr const char* MISSIONS_KEY = "Missions";
    /// Icon sprites are ICON_FOLDER + the icon's name.
    static constexpr const char* ICON_FOLDER = "Sprites/MissionIcons/";
    /// Below this share of MaxDefenders alive on the tower (in percent) the map first shows the trainer's hint.
    static constexpr float WEAK_TOWER_PERCENT = 60.0f;

    // Set in the scene.
    /// Shown while the map is open; the first tells whether it is.
    std::vector<brindle::Ref<brindle::GameObject>> SceneObjects;
    /// Parent of the icons.
    brindle::Ref<brindle::GameObject> ObjectsTransform;
    /// The icon prototype, copied for every mission.
    brindle::Ref<brindle::GameObject> Object;
    brindle::Ref<brindle::GameObject> InfoWindow;
    brindle::Ref<brindle::Text> MissionType;
    brindle::Ref<brindle::Text> MissionDescription;
    brindle::Ref<brindle::Text> ComplexityTitle;
    brindle::Ref<brindle::Text> Power;
    brindle::Ref<brindle::Text> WavesTitle;
    brindle::Ref<brindle::Text> LevelTitle;
    brindle::Ref<brindle::Text> Level;
    brindle::Ref<brindle::Text> RewardTitle;
    brindle::Ref<brindle::Text> BattlesTitle;
    brindle::Ref<brindle::Text> RestrictTop;
    brindle::Ref<brindle::Text> RestrictBot;
    brindle::Ref<brindle::Image> IconFace;
    brindle::Ref<brindle::Image> BackButton;
    brindle::Ref<brindle::Image> StartButton;
    std::vector<brindle::Ref<brindle::Image>> Fractions;
    std::vector<brindle::Ref<brindle::Image>> RewardsImage;
    std::vector<brindle::Ref<brindle::Text>> RewardsText;
    /// Its children are the info window's star images.
    brindle::Ref<brindle::GameObject> IconStars;
    brindle::Color EasyDifficultyColor{0.36f, 0.69f, 0.27f, 1.0f};
    brindle::Color NormalDifficultyColor{0.91f, 0.71f, 0.23f, 1.0f};
    brindle::Color HardDifficultyColor{0.70f, 0.16f, 0.23f, 1.0f};
    /// Cells per side of the placement grid.
    int GRID_LENGTH = 10;
    /// Canvas units between stars.
    float STARS_SPACE = 30.0f;
    /// The stars' height: y units per x of a quarter of the icon's height.
    brindle::Vector2 STARS_Y_SPACE{21.0f, 60.0f};

    UIMissionsManager();
    ~UIMissionsManager() override;

    /// Resolves the services below; the sound manager and the battle starter are taken when bound.
    void Inject(brindle::Container& container) override;
    struct Services {
        SoundManager* Sound = nullptr;
        SpriteCache* Sprites = nullptr;
        IBackendClient* Backend = nullptr;
        ExternalTemplateFactory* Templates = nullptr;
        GameModelService* GameModel = nullptr;
        LocalizationService* Localization = nullptr;
        const ITimeService* Time = nullptr;
        ICameraControl* Camera = nullptr;
        EventService* Events = nullptr;
        TutorialService* Tutorial = nullptr;
        UiService* Ui = nullptr;
        brindle::Preferences* Preferences = nullptr;
        /// Starts the battle of a mission; none logs that no battle can start.
        IBattleStarter* Battles = nullptr;
    };
    /// Keeps the services (all but Sound and Battles required; each must outlive the map) and subscribes to the
    /// castle's upgrades and the battle's start.
    void Inject(const Services& services);

    /// Fetches the missions and keeps them for the next opening.
    void Preload(Callback callback) override;
    /// Replaces the kept missions (a finished battle brings new ones; none empties them).
    void SetMissionsData(std::optional<MissionsData> data);

    /// The map button: the weak-tower hint once, else opens or closes the map.
    void MapClicked();
    /// An icon: its mission's info window.
    void ButtonClicked(int id);
    /// The info window's start button.
    void StartBattleButtonClicked();
    /// The info window's close button.
    void CloseMissionButtonClicked();

    /// Whether the weak-tower hint may show (again after every battle start).
    bool CanShowNeedMoreHeroesOnTower = true;

    // What the map shows, for the tutorial and tests.
    bool Opened() const { return _opened; }
    const std::vector<UIMissionOnMap>& MissionsObjects() const { return _missionsObjects; }
    const std::vector<Mission>& CurrentMissions() const { return _currentMissions; }
    const std::optional<Mission>& OpenedMission() const { return _openedMission; }
    const std::vector<std::vector<int>>& MapGrid() const { return _mapGrid; }
    /// Cell size in canvas units.
    brindle::Vector2 CellSize() const { return {_GRID_SIZE_X, _GRID_SIZE_Y}; }
    /// Seconds left of a type's refill, when it counts.
    std::optional<float> RefillLeft(const std::string& type) const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void open();
    void close();
    void layOut(const MissionsData& data);
    void freshGrid();
    void closeBlock(int x, int y);
    void openCells(int x, int y);
    void place(const Mission& mission, std::vector<MissionPrefs>& saved);
    void styleIcon(brindle::GameObject& icon, const Mission& mission, bool available);
    void showInfo();
    void hideInfo();
    void showRestrict(const Mission& mission);
    void updateCountdowns();
    void refill(const std::string& type);
    bool available(const std::string& type) const;
    const Restrict* restrictOf(const std::string& type) const;
    int starsOf(const std::string& type) const;
    float weakTowerPercent() const;
    std::vector<MissionPrefs> readPlaces() const;
    void writePlaces(const std::vector<MissionPrefs>& places);
    void setIconSprite(brindle::Image& image, const std::string& name, float enlarge);
    void showMap(bool visible);
    void playSound(const char* key);
    void requestMissions();
    bool handleTowerUpgraded(const TowerUpgradedEvent& e);
    bool handleBattleStateChange(const BattleStateChangeEvent& e);

    Services _services;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    float _GRID_SIZE_X = 96.0f;
    float _GRID_SIZE_Y = 54.0f;
    std::vector<Restrict> _currentRestricts;
    std::vector<Mission> _currentMissions;
    std::vector<UIMissionOnMap> _missionsObjects;
    std::optional<Mission> _openedMission;
    bool _opened = false;
    std::vector<std::vector<int>> _mapGrid;
    std::optional<MissionsData> _lastMissionsData;
    /// The refill countdowns by mission type, in the order they started.
    std::vector<std::pair<std::string, GameTimer>> _timers;
    /// Grows with every opening and closing: an answer asked for by an earlier opening is dropped.
    int _openings = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace brindlemark
