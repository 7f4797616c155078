/*
 * Runs the missions map: it gets the missions, sets an icon for each on a grid, shows the details
 * of a tapped one, counts down used-up limits and starts the chosen battle. Inject comes first,
 * since it stores the services, and Start measures the grid cells that placing divides by.
 * MapClicked switches between open and close; open hands tutorial, cached or freshly requested
 * missions to layOut, which rebuilds icons, limits and timers together. Icons, missions and kept
 * places are matched by mission Id, and the places outlast a closing in the preferences.
 */
#include "ui/missions/ui_missions_manager.hpp"

#include "battle/i_battle_starter.hpp"
#include "engine/core/random.hpp"
#include "engine/di/container.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/tower_upgraded_event.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/ui_menu_closed_event.hpp"
#include "foundation/factories/external_template_factory.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/sprite_cache.hpp"
#include "foundation/models/model_json.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_camera_control.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "foundation/ui/trainer_message_params.hpp"
#include "foundation/util/log_util.hpp"
#include "foundation/util/time_util.hpp"
#include "progression/backend/i_backend_client.hpp"
#include "progression/tutorial/tutorial_service.hpp"

#include <algorithm>
#include <cmath>

namespace brindlemark {
namespace {

// Ends the picture name of a mission whose type has no battles left; it is also saved with the
// icon's place.
constexpr std::string_view UNAVAILABLE = "_un";

// The length is tested first, because for a name shorter than the suffix the unsigned subtraction
// would wrap around.
bool endsUnavailable(const std::string& name) {
    return name.size() >= UNAVAILABLE.size() &&
           name.compare(name.size() - UNAVAILABLE.size(), UNAVAILABLE.size(), UNAVAILABLE) == 0;
}

// "icon_RareChest_un" becomes "icon_RareChest"; a name without the suffix comes back unchanged, so
// callers need not test first.
std::string withoutUnavailable(const std::string& name) {
    return endsUnavailable(name) ? name.substr(0, name.size() - UNAVAILABLE.size()) : name;
}

// Rounding instead of truncating absorbs float error: a quotient of 2.9999 is cell 3, not 2.
int roundToCell(float value) { return static_cast<int>(std::nearbyint(value)); }

void setText(const brindle::Ref<brindle::Text>& text, const std::string& value) {
    if (brindle::Text* t = text.Get()) t->SetText(value);
}

// Switches the component's whole object, not just the component, and accepts null so that the
// result of Get() can be passed directly.
void show(brindle::Component* component, bool visible) {
    if (component) component->GetGameObject().SetActive(visible);
}

// Looks at direct children only and returns the first match, passing over one that is already
// destroyed.
brindle::GameObject* child(brindle::GameObject& parent, std::string_view name) {
    for (brindle::Transform* c : parent.GetTransform().Children())
        if (c->GetGameObject().Name() == name && !c->GetGameObject().IsDestroyed()) return &c->GetGameObject();
    return nullptr;
}

// The images come in child order, on which the star code relies when it shows the first few. A
// null parent gives an empty list, so a failed child() can be passed in.
std::vector<brindle::Image*> childImages(brindle::GameObject* parent) {
    std::vector<brindle::Image*> images;
    if (!parent) return images;
    for (brindle::Transform* c : parent->GetTransform().Children())
        if (auto* image = c->GetGameObject().GetComponent<brindle::Image>()) images.push_back(image);
    return images;
}

}  // namespace

UIMissionsManager::UIMissionsManager() = default;

// Pending backend answers hold a weak_ptr to _alive. Once this object's own shared_ptr is released
// they find it expired and return before touching a member.
UIMissionsManager::~UIMissionsManager() { *_alive = false; }

// Sound, camera and battle starter are optional and may be null, so each use of them is guarded;
// the others are required.
void UIMissionsManager::Inject(brindle::Container& container) {
    Services services;
    services.Sound = container.TryResolve<SoundManager>();
    services.Sprites = &container.Resolve<SpriteCache>();
    services.Backend = &container.Resolve<IBackendClient>();
    services.Templates = &container.Resolve<ExternalTemplateFactory>();
    services.GameModel = &container.Resolve<GameModelService>();
    services.Localization = &container.Resolve<LocalizationService>();
    services.Time = &container.Resolve<ITimeService>();
    services.Camera = container.TryResolve<ICameraControl>();
    services.Events = &container.Resolve<EventService>();
    services.Tutorial = &container.Resolve<TutorialService>();
    services.Ui = &container.Resolve<UiService>();
    services.Preferences = &container.Resolve<brindle::Preferences>();
    services.Battles = container.TryResolve<IBattleStarter>();
    Inject(services);
}

void UIMissionsManager::Inject(const Services& services) {
    _services = services;
    // Events is needed already here, while the other services are first used later.
    _subscriptions = std::make_unique<SubscriptionHolder>(*services.Events);
    _subscriptions->Subscribe(this, &UIMissionsManager::handleTowerUpgraded);
    // The hint may warn again before every battle: the battle's start allows it once more.
    _subscriptions->Subscribe(this, &UIMissionsManager::handleBattleStateChange);
    CanShowNeedMoreHeroesOnTower = true;
}

void UIMissionsManager::Start() {
    if (const auto* rect = GetGameObject().GetComponent<brindle::RectTransform>()) {
        const brindle::Vector2 size = rect->Size();
        // At least one cell keeps the division defined. Sizes are rounded to whole units: a width
        // of 1000 over 12 cells gives 83, not 83.33.
        const float cells = static_cast<float>(std::max(1, GRID_LENGTH));
        _GRID_SIZE_X = std::nearbyint(size.x / cells);
        _GRID_SIZE_Y = std::nearbyint(size.y / cells);
    }
    // The prototype only serves as a pattern and stays hidden; place switches each copy on.
    if (brindle::GameObject* prototype = Object.Get()) prototype->SetActive(false);
    if (brindle::GameObject* window = InfoWindow.Get()) window->SetActive(false);
}

void UIMissionsManager::OnDestroy() {
    // The holder is missing when the map is destroyed without ever having been injected.
    if (_subscriptions) _subscriptions->Dispose();
}

void UIMissionsManager::playSound(const char* key) {
    if (_services.Sound) _services.Sound->SoundPlayByType(key);
}

// Fills the cache for the next opening and draws nothing. The callback gets the error, or none on
// success, and is not called if the map is gone when the answer comes.
void UIMissionsManager::Preload(Callback callback) {
    // A map that was never given its services (a scene under construction) has nothing to fetch with; start-up
    // goes on without missions.
    if (!_services.Backend) {
        LogUtil::Warning("The missions map has no backend; no missions are preloaded");
        if (callback) callback(std::nullopt);
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    _services.Backend->GetMissions(
        [this, alive, callback](const BackendError& error, std::optional<MissionsData> data) {
            if (alive.expired()) return;
            if (error) {
                // The missions cached before are kept, so a failed refresh still leaves something
                // to open with.
                LogUtil::Error("MISSIONS ERROR: {0}", *error);
            } else {
                _lastMissionsData = std::move(data);
            }
            if (callback) callback(error);
        });
}

// Changes the cache alone: a map already open keeps its icons until it is laid out again. With no
// data the next opening asks the backend.
void UIMissionsManager::SetMissionsData(std::optional<MissionsData> data) { _lastMissionsData = std::move(data); }

// Fetches the missions again for the new castle level; with an empty callback a failure is only
// logged.
bool UIMissionsManager::handleTowerUpgraded(const TowerUpgradedEvent&) {
    Preload({});
    return true;
}

// StartBattleButtonClicked closes the map before it starts a battle, so by then _opened is false
// and the map is not closed twice.
bool UIMissionsManager::handleBattleStateChange(const BattleStateChangeEvent& e) {
    if (e.State != EBattleState::Started) return true;
    CanShowNeedMoreHeroesOnTower = true;
    // A battle started past the start button (the tutorial starts its second battle from the tap on its mission)
    // must not be fought under the map.
    if (_opened) close();
    return true;
}

// The share, in percent, of the castle's defender places held by living defenders. Ids that match
// no defender, as in empty cells, and defenders without health count for nothing.
float UIMissionsManager::weakTowerPercent() const {
    const PlayerModel& player = _services.GameModel->PlayerModel;
    // Nobody can stand on a tower without places: there is nothing to warn about.
    if (player.Properties.MaxDefenders <= 0) return 100.0f;
    int living = 0;
    for (const TowerZoneModel& floor : player.TowerZones)
        for (const std::string& id : floor.AssignedDefenders)
            for (const DefenderPersistentModel& defender : player.Defenders)
                if (defender.Id == id && defender.Health > 0) ++living;
    // Both counts are converted before dividing, as integer division would give 0: 2 living on 8
    // places are 25 percent.
    return static_cast<float>(living) / static_cast<float>(player.Properties.MaxDefenders) * 100.0f;
}

void UIMissionsManager::MapClicked() {
    if (!_services.Tutorial || !_services.Tutorial->CanPressButton("MapButton")) return;
    // The flag is cleared with the warning, so the next tap gets through even if the tower is
    // still weak.
    if (CanShowNeedMoreHeroesOnTower && weakTowerPercent() < WEAK_TOWER_PERCENT) {
        _services.Ui->AddToBackstack("TrainerMessage", TrainerMessageParams{"need-more-heroes-on-tower"});
        CanShowNeedMoreHeroesOnTower = false;
        return;
    }
    // Whether the map is open is read from the first scene object, which showMap switches with the
    // rest; nothing else should toggle that object.
    const brindle::GameObject* first = SceneObjects.empty() ? nullptr : SceneObjects.front().Get();
    if (first && first->ActiveSelf()) {
        close();
        _services.Events->SendMessage(TutorialTriggerEvent(ETutorialTrigger::Town));
    } else {
        playSound("Button_3");
        open();
    }
}

// Switches the camera control and the scene objects in opposite directions, so both must go
// through here to stay in step.
void UIMissionsManager::showMap(bool visible) {
    if (_services.Camera) _services.Camera->SetEnablePtz(!visible);
    for (const auto& object : SceneObjects)
        if (brindle::GameObject* go = object.Get()) go->SetActive(visible);
}

void UIMissionsManager::open() {
    // Both are set before anything is requested, because requestMissions remembers the number of
    // this opening and compares it when the answer arrives.
    _opened = true;
    ++_openings;
    _services.Events->SendMessage(TutorialTriggerEvent(ETutorialTrigger::BeforeMissionsMap));
    std::optional<std::vector<Mission>> tutorial;
    if (_services.Tutorial->Showing) tutorial = _services.Tutorial->GetMissions();
    if (tutorial && !tutorial->empty()) {
        // Tutorial missions come without limits, so all of them are available, and they do not
        // enter the cache.
        layOut(MissionsData{*tutorial, {}});
    } else if (_lastMissionsData) {
        layOut(*_lastMissionsData);
    } else {
        requestMissions();
    }
    // Needed for the request branch: the map appears at once and its icons follow with the answer.
    showMap(true);
}

void UIMissionsManager::requestMissions() {
    std::weak_ptr<bool> alive = _alive;
    // Opening and closing each raise the number. A request made in opening 5 finds 7 after a close
    // and a reopening, so its answer is only cached.
    const int opening = _openings;
    _services.Backend->GetMissions([this, alive, opening](const BackendError& error, std::optional<MissionsData> data) {
        if (alive.expired()) return;
        if (error || !data) {
            // The map stays open without icons, and the cache is left as it was.
            LogUtil::Error("MISSIONS ERROR: {0}", error ? *error : std::string("no missions"));
            return;
        }
        _lastMissionsData = std::move(data);
        // An answer for an opening that has been closed since is kept for the next one, not shown.
        if (_opened && opening == _openings) layOut(*_lastMissionsData);
    });
}

void UIMissionsManager::close() {
    _opened = false;
    // Makes any answer still on its way belong to a past opening.
    ++_openings;
    hideInfo();
    _openedMission.reset();
    showMap(false);
    _timers.clear();
    _currentMissions.clear();
    // Only the scene objects go. The kept places stay in the preferences, so the next opening puts
    // the same missions where they were.
    for (const UIMissionOnMap& icon : _missionsObjects)
        if (brindle::GameObject* go = icon.MissionObject.Get()) go->Destroy();
    _missionsObjects.clear();
    // Sent last, when the map is hidden and its lists are empty.
    _services.Events->SendMessage(UiMenuClosedEvent());
}

// Cell values: 1 is free, 0 is the border or taken by an icon, -1 is never used and is not changed
// by closeBlock.
void UIMissionsManager::freshGrid() {
    const int n = std::max(1, GRID_LENGTH);
    _mapGrid.assign(static_cast<size_t>(n), std::vector<int>(static_cast<size_t>(n), 1));
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (x == 0 || y == 0 || x == n - 1 || y == n - 1) _mapGrid[x][y] = 0;
    // The bounds test lets the fixed cells below be named even when the grid is too small to have
    // them.
    const auto never = [this, n](int x, int y) {
        if (x >= 0 && y >= 0 && x < n && y < n) _mapGrid[x][y] = -1;
    };
    // This closes the whole row y = 1, on top of the list below. With 10 cells a side, 8 columns
    // by 7 rows remain, less the four listed cells outside that row: 52 free cells.
    for (int x = 0; x < n; ++x) never(x, 1);
    for (auto [x, y] : {std::pair{7, 2}, {8, 2}, {7, 1}, {8, 1}, {1, 1}, {1, 2}, {1, 3}}) never(x, y);
}

// Takes a block 3 cells wide and 5 high out of the free ones, so that icons placed later do not
// overlap this one. For cell (4, 5) that is x 3 to 5 and y 3 to 7.
void UIMissionsManager::closeBlock(int x, int y) {
    const int n = static_cast<int>(_mapGrid.size());
    for (int i = x - 1; i <= x + 1; ++i) {
        if (i < 0 || i >= n) continue;
        for (int j = y - 2; j <= y + 2; ++j) {
            // The last row is skipped without loss, as freshGrid has already closed it as border.
            if (j < 0 || j >= n - 1) continue;
            if (_mapGrid[i][j] != -1) _mapGrid[i][j] = 0;
        }
    }
}

void UIMissionsManager::openCells(int x, int y) {
    const int n = static_cast<int>(_mapGrid.size());
    for (int i = x - 1; i <= x + 1; ++i) {
        if (i <= 0 || i >= n - 1) continue;
        for (int j = y - 2; j <= y + 2; ++j) {
            if (j <= 0 || j >= n - 1) continue;
            if (_mapGrid[i][j] != -1) _mapGrid[i][j] = 1;
        }
    }
}

// The pointer leads into _currentRestricts and is valid only until the next layOut replaces that
// list. Null means the type has no limit.
const Restrict* UIMissionsManager::restrictOf(const std::string& type) const {
    for (const Restrict& restrict : _currentRestricts)
        if (restrict.Type == type) return & restrict;
    return nullptr;
}

// A type without a limit is available.
bool UIMissionsManager::available(const std::string& type) const {
    for (const Restrict& restrict : _currentRestricts)
        if (restrict.Type == type&& restrict.Count <= 0) return false;
    return true;
}

// Gives 0 for any other type, so callers must test for more than 0 before using stars - 1 as an
// index.
int UIMissionsManager::starsOf(const std::string& type) const {
    if (type == "Fast") return 1;
    if (type == "SimpleChest") return 2;
    if (type == "RareChest") return 3;
    return 0;
}

// No value means that no countdown runs for the type. layOut uses this to avoid a second timer
// when a type is listed twice.
std::optional<float> UIMissionsManager::RefillLeft(const std::string& type) const {
    for (const auto& [timerType, timer] : _timers)
        if (timerType == type) return timer.GetCurrentTime();
    return std::nullopt;
}

std::vector<MissionPrefs> UIMissionsManager::readPlaces() const {
    if (!_services.Preferences->HasKey(MISSIONS_KEY)) return {};
    // Places that cannot be read are lost, as if none had been kept; the icons find new ones.
    try {
        return FromJsonText<std::vector<MissionPrefs>>(_services.Preferences->GetString(MISSIONS_KEY));
    } catch (const ModelJsonError& error) {
        LogUtil::Warning("The preference '{0}' cannot be read ({1}); the missions take new places", MISSIONS_KEY,
                         error.what());
        return {};
    }
}

// Replaces the whole stored list, so callers must pass every place to be kept and not just the
// changed ones.
void UIMissionsManager::writePlaces(const std::vector<MissionPrefs>& places) {
    _services.Preferences->SetString(MISSIONS_KEY, ToJsonText(places));
    _services.Preferences->Save();
}

void UIMissionsManager::layOut(const MissionsData& data) {
    // A second answer (a refresh while open) replaces the icons of the first.
    for (const UIMissionOnMap& icon : _missionsObjects)
        if (brindle::GameObject* go = icon.MissionObject.Get()) go->Destroy();
    _missionsObjects.clear();
    _currentMissions.clear();
    _timers.clear();
    freshGrid();
    // The limits must be set before any icon is placed, since place asks available() about each
    // mission's type.
    _currentRestricts = data.MissionRestricts;
    // Only used-up types get a countdown; one with battles left has nothing to wait for.
    for (const Restrict& restrict : _currentRestricts)
        if (restrict.Count <= 0 && !RefillLeft(restrict.Type))
            _timers.emplace_back(restrict.Type, GameTimer(*_services.Time, static_cast<float>(restrict.TimeLeft)));

    std::vector<MissionPrefs> saved = readPlaces();
    // Places of missions that are not in this answer are dropped, so the stored list does not grow
    // with every new set.
    std::erase_if(saved, [&data](const MissionPrefs& entry) {
        return std::none_of(data.Missions.begin(), data.Missions.end(),
                            [&entry](const Mission& m) { return m.Id == entry.Id; });
    });
    for (const Mission& mission : data.Missions) place(mission, saved);
    // place only edits the list in memory; it is stored once, after the last icon.
    writePlaces(saved);
    showMap(true);
    _services.Events->SendMessage(TutorialTriggerEvent(ETutorialTrigger::MissionsMap));
}

// Puts one mission on the map: at its kept place if saved has one, otherwise on a random free cell
// that is then added to saved. A mission without an icon is logged or passed over and does not
// stop the others.
void UIMissionsManager::place(const Mission& mission, std::vector<MissionPrefs>& saved) {
    brindle::GameObject* prototype = Object.Get();
    brindle::GameObject* parent = ObjectsTransform.Get();
    if (!prototype || !parent) {
        LogUtil::Error("The missions map has no icon prototype or no parent for its icons");
        return;
    }
    const bool isAvailable = available(mission.Type);
    const int n = static_cast<int>(_mapGrid.size());
    auto entry =
        std::find_if(saved.begin(), saved.end(), [&mission](const MissionPrefs& p) { return p.Id == mission.Id; });

    int cellX = 0;
    int cellY = 0;
    brindle::Vector2 position;
    std::string shownName;
    if (entry != saved.end()) {
        // Turns the kept position back into its cell: 240 with cells 80 wide is cell 3.
        cellX = roundToCell(entry->X / _GRID_SIZE_X);
        cellY = roundToCell(entry->Y / _GRID_SIZE_Y);
        // A place kept from a larger map stays on this one, at its nearest cell.
        if (cellX < 0 || cellY < 0 || cellX >= n || cellY >= n) {
            // With 10 cells of 80, a kept X of 960 means cell 12; it becomes cell 9 and X 720. The
            // entry itself is corrected, so the new place is stored.
            cellX = std::clamp(cellX, 0, n - 1);
            cellY = std::clamp(cellY, 0, n - 1);
            entry->X = static_cast<float>(cellX) * _GRID_SIZE_X;
            entry->Y = static_cast<float>(cellY) * _GRID_SIZE_Y;
        }
        position = {entry->X, entry->Y};
        // The kept name gains the suffix once only; the endsUnavailable test stops it from piling
        // up at each layout.
        if (!isAvailable && !endsUnavailable(entry->Icon)) entry->Icon += UNAVAILABLE;
        shownName = isAvailable ? withoutUnavailable(entry->Icon) : entry->Icon;
    } else {
        // Collecting the free cells first gives each the same chance and needs no repeated tries
        // on a crowded map.
        std::vector<std::pair<int, int>> free;
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                if (_mapGrid[x][y] == 1) free.emplace_back(x, y);
        if (free.empty()) {
            // Nothing is saved for the mission, so the next layout tries again to find it a cell.
            LogUtil::Error("mission cant be placed");
            return;
        }
        std::tie(cellX, cellY) =
            free[static_cast<size_t>(brindle::Random::Shared().Range(0, static_cast<int>(free.size())))];
        position = {static_cast<float>(cellX) * _GRID_SIZE_X, static_cast<float>(cellY) * _GRID_SIZE_Y};
        if (mission.Type == "Fast") {
            // A mission without waves has no race to show and falls back to the human picture.
            const EEnemyRace race = mission.Waves.empty() ? EEnemyRace::Human : mission.Waves.front().Race;
            shownName =
                "icon_" + std::string(EnumName(race)) + "_" + std::to_string(brindle::Random::Shared().Range(1, 7));
        } else {
            shownName = "icon_" + mission.Type + (isAvailable ? "" : std::string(UNAVAILABLE));
        }
        // The randomly picked picture is saved with the place, so the mission keeps its look at
        // later openings. Growing the list invalidates entry, which must not be used from here on.
        saved.push_back({position.x, position.y, shownName, mission.Id});
    }
    // Done for kept places as well as new ones, so that random picks for later missions stay clear
    // of both.
    closeBlock(cellX, cellY);

    brindle::GameObject* icon = _services.Templates->Create(
        FactoryDescriptionBuilder::Prototype(prototype).Parent(parent).UseDefaultTemplatePosition().Build());
    if (!icon) return;
    // The copy is made from a prototype that Start switched off.
    icon->SetActive(true);
    // The copy's rectangle is placed once first, so that it then adopts the Transform's new place as its own.
    auto* rect = icon->GetComponent<brindle::RectTransform>();
    if (rect) rect->Apply();
    // Only x and y come from the grid; the copy keeps its own depth.
    const brindle::Vector3 local = icon->GetTransform().LocalPosition();
    icon->GetTransform().SetLocalPosition({position.x, position.y, local.z});
    if (rect) rect->Apply();
    icon->SetName(mission.Type == "Fast" ? "FastBattle" : "Mission" + std::to_string(mission.Id));
    if (auto* image = icon->GetComponent<brindle::Image>()) setIconSprite(*image, shownName, 4.0f);
    styleIcon(*icon, mission, isAvailable);
    if (auto* button = icon->GetComponent<brindle::Button>()) {
        // The listener holds a Ref and the bare id, not the mission, because the data passed to
        // layOut may be a temporary and the map may be gone at the click.
        brindle::Ref<UIMissionsManager> self(this);
        const int id = mission.Id;
        button->OnClick.AddListener([self, id] {
            if (UIMissionsManager* map = self.Get()) map->ButtonClicked(id);
        });
    }
    _currentMissions.push_back(mission);
    _missionsObjects.push_back({brindle::Ref<brindle::GameObject>(icon), mission.Id});
}

// Sets key, picture and size together. The size is that of the sprite times enlarge: 32 by 32 at 4
// gives 128 by 128. A missing sprite is logged and the image stays as it was.
void UIMissionsManager::setIconSprite(brindle::Image& image, const std::string& name, float enlarge) {
    std::shared_ptr<brindle::Sprite> sprite = _services.Sprites->GetSprite(std::string(ICON_FOLDER) + name);
    if (!sprite) {
        LogUtil::Warning("Missing mission sprite {0}{1}", ICON_FOLDER, name);
        return;
    }
    image.SpriteKey = std::string(ICON_FOLDER) + name;
    image.SetSprite(sprite);
    if (auto* rect = image.GetRectTransform())
        rect->SizeDelta = {sprite->Width() * enlarge, sprite->Height() * enlarge};
}

// Expects the children "HorizontalLayout" with "Text" inside and "stars"; whatever the prototype
// lacks is skipped. It must follow the setting of the icon's picture, because the stars are placed
// by the icon's height.
void UIMissionsManager::styleIcon(brindle::GameObject& icon, const Mission& mission, bool isAvailable) {
    const int stars = starsOf(mission.Type);
    if (brindle::GameObject* layout = child(icon, "HorizontalLayout"))
        if (brindle::GameObject* label = child(*layout, "Text"))
            if (auto* text = label->GetComponent<brindle::Text>(); text && stars > 0) {
                static const char* const KEYS[] = {"missioninfo-difficulty-easy", "missioninfo-difficulty-normal",
                                                   "missioninfo-difficulty-hard"};
                const brindle::Color colours[] = {EasyDifficultyColor, NormalDifficultyColor, HardDifficultyColor};
                text->SetText(_services.Localization->Localize(KEYS[stars - 1]));
                text->Tint = colours[stars - 1];
            }
    brindle::GameObject* starsObject = child(icon, "stars");
    const std::vector<brindle::Image*> images = childImages(starsObject);
    for (size_t i = 0; i < images.size(); ++i) {
        setIconSprite(*images[i], isAvailable ? "icon_star" : "icon_star_un", 1.0f);
        // With three images and 2 stars the first two show and the third is hidden; a type without
        // stars hides them all.
        images[i]->GetGameObject().SetActive(static_cast<int>(i) < stars);
    }
    if (starsObject) {
        float height = 0;
        if (const auto* rect = icon.GetComponent<brindle::RectTransform>()) height = rect->Size().y;
        // Shifts the row by half a space for each hidden star to keep the visible ones centred: 3
        // images, 1 star and a space of 20 give 20. The count is cast to int so that the
        // difference may be negative.
        const float x = STARS_SPACE * static_cast<float>(static_cast<int>(images.size()) - stars) * 0.5f;
        // STARS_Y_SPACE.y is the offset for an icon whose quarter height equals STARS_Y_SPACE.x,
        // and it scales with the height: half that height gives half the offset.
        const float y = STARS_Y_SPACE.y * (height * 0.25f / STARS_Y_SPACE.x);
        auto* rect = starsObject->GetComponent<brindle::RectTransform>();
        if (rect) rect->Apply();
        starsObject->GetTransform().SetLocalPosition({x, y, 0});
        if (rect) rect->Apply();
    }
}

void UIMissionsManager::ButtonClicked(int id) {
    playSound("Button_4");
    // Cleared first, so that an id without a mission opens no window instead of showing the
    // previous one.
    _openedMission.reset();
    for (const Mission& mission : _currentMissions)
        if (mission.Id == id) _openedMission = mission;
    if (_openedMission) showInfo();
}

void UIMissionsManager::showRestrict(const Mission& mission) {
    const Restrict* restrict = restrictOf(mission.Type);
    show(RestrictTop.Get(), restrict != nullptr);
    show(RestrictBot.Get(), restrict != nullptr);
    if (!restrict) return;
    if (restrict->Count <= 0) {
        // hideInfo enables the image again, so the lock does not carry over to the next mission
        // shown.
        if (brindle::Image* start = StartButton.Get()) start->SetEnabled(false);
        setText(RestrictTop, _services.Localization->Localize("missioninfo-remains"));
        const std::optional<float> left = RefillLeft(mission.Type);
        // The running countdown is preferred, since TimeLeft is the value from when the data came
        // and does not go down.
        setText(RestrictBot, TimeUtil::CooldownToString(left ? *left : static_cast<float>(restrict->TimeLeft)));
    } else {
        setText(RestrictTop, _services.Localization->Localize("missioninfo-battles"));
        setText(RestrictBot, std::to_string(restrict->Count) + " / " + std::to_string(restrict->MaxCount));
    }
}

// Fills the window from _openedMission and, for face and stars, from the mission's icon on the
// map, so the icon must already be laid out. Back button and reward objects are put back by
// hideInfo.
void UIMissionsManager::showInfo() {
    if (!_openedMission) return;
    const Mission& m = *_openedMission;
    const LocalizationService& texts = *_services.Localization;
    setText(ComplexityTitle, texts.Localize("missioninfo-complexity"));
    setText(WavesTitle, texts.Localize("missioninfo-waves"));
    setText(LevelTitle, texts.Localize("missioninfo-level"));
    setText(RewardTitle, texts.Localize("missioninfo-reward"));
    // The title of the limit's box; the box itself says "battles left" or "until the refill".
    setText(BattlesTitle, texts.Localize("missioninfo-battles-title"));
    if (brindle::Image* back = BackButton.Get()) back->SetEnabled(false);
    setText(MissionType, texts.Localize("missioninfo-missiontype-" + m.Type));
    setText(MissionDescription, texts.Localize("missioninfo-missiondescription-" + m.Type));
    const int stars = starsOf(m.Type);
    if (brindle::Text* power = Power.Get(); power && stars > 0) {
        static const char* const KEYS[] = {"missioninfo-difficulty-easy", "missioninfo-difficulty-normal",
                                           "missioninfo-difficulty-hard"};
        const brindle::Color colours[] = {EasyDifficultyColor, NormalDifficultyColor, HardDifficultyColor};
        power->SetText(texts.Localize(KEYS[stars - 1]));
        power->Tint = colours[stars - 1];
    }
    setText(Level, std::to_string(m.Level));
    // Every slot is set, those past the last wave to the empty picture, so no race of an earlier
    // mission remains. Waves beyond the slots are not shown.
    for (size_t i = 0; i < Fractions.size(); ++i) {
        brindle::Image* image = Fractions[i].Get();
        if (!image) continue;
        const std::string name = i < m.Waves.size() ? "icon_faction_" + std::string(EnumName(m.Waves[i].Race))
                                                    : std::string("icon_faction_empty");
        setIconSprite(*image, name, 2.0f);
    }
    // This only switches rewards on; unused slots count on hideInfo having switched them off.
    for (size_t i = 0; i < m.Rewards.size(); ++i) {
        if (i < RewardsImage.size())
            if (brindle::Image* image = RewardsImage[i].Get()) {
                image->GetGameObject().SetActive(true);
                setIconSprite(*image, "icon_miniature_" + m.Rewards[i].Type, 2.0f);
            }
        if (i < RewardsText.size())
            if (brindle::Text* text = RewardsText[i].Get()) {
                // A reward with a count of 0 shows its picture without a number.
                text->GetGameObject().SetActive(m.Rewards[i].Count > 0);
                text->SetText(std::to_string(m.Rewards[i].Count));
            }
    }
    showRestrict(m);
    // The face and stars are those of the map's icon.
    for (const UIMissionOnMap& entry : _missionsObjects) {
        brindle::GameObject* icon = entry.MissionObject.Get();
        if (!icon || entry.Id != m.Id) continue;
        if (brindle::Image* face = IconFace.Get())
            if (const auto* iconImage = icon->GetComponent<brindle::Image>(); iconImage && iconImage->GetSprite()) {
                face->SpriteKey = iconImage->SpriteKey;
                face->SetSprite(iconImage->GetSprite());
                if (auto* rect = face->GetRectTransform())
                    rect->SizeDelta = {iconImage->GetSprite()->Width() * 4.0f, iconImage->GetSprite()->Height() * 4.0f};
            }
        const std::vector<brindle::Image*> from = childImages(child(*icon, "stars"));
        const std::vector<brindle::Image*> to = childImages(IconStars.Get());
        // Stars are paired by position, and any extra ones in the window are hidden.
        for (size_t i = 0; i < to.size(); ++i) {
            const bool has = i < from.size();
            to[i]->GetGameObject().SetActive(has && from[i]->GetGameObject().ActiveSelf());
            if (has) {
                to[i]->SpriteKey = from[i]->SpriteKey;
                to[i]->SetSprite(from[i]->GetSprite());
            }
        }
        break;
    }
    // Shown only after everything is filled in, and before the trigger, so that whoever handles it
    // finds the window open.
    if (brindle::GameObject* window = InfoWindow.Get()) window->SetActive(true);
    _services.Events->SendMessage(TutorialTriggerEvent(ETutorialTrigger::MissionInfo));
}

// Undoes what showInfo and showRestrict switched. It leaves _openedMission alone, so callers reset
// that themselves, and it may run with the window already hidden, as close does.
void UIMissionsManager::hideInfo() {
    if (brindle::Image* start = StartButton.Get()) start->SetEnabled(true);
    if (brindle::Image* back = BackButton.Get()) back->SetEnabled(true);
    if (brindle::GameObject* window = InfoWindow.Get()) window->SetActive(false);
    for (const auto& image : RewardsImage) show(image.Get(), false);
    for (const auto& text : RewardsText) show(text.Get(), false);
}

void UIMissionsManager::CloseMissionButtonClicked() {
    playSound("Button_4");
    hideInfo();
    _openedMission.reset();
}

void UIMissionsManager::StartBattleButtonClicked() {
    if (!_openedMission) return;
    // The limit is checked again because showRestrict only disables the button's image.
    for (const Restrict& restrict : _currentRestricts)
        if (restrict.Type == _openedMission->Type&& restrict.Count <= 0) return;
    // A copy, because both the reset and close() below throw away the data it comes from.
    const Mission mission = *_openedMission;
    playSound("Button_4");
    hideInfo();
    _openedMission.reset();
    // Must come before StartBattle, so that the handler of the battle's start finds the map
    // closed.
    close();
    if (_services.Battles) {
        _services.Battles->StartBattle(mission);
    } else {
        LogUtil::Error("No battle can be started for mission {0}: the scene has no battle starter", mission.Id);
    }
}

void UIMissionsManager::Update() {
    // Countdowns advance only while the map is open; close has emptied the list otherwise.
    if (!_opened) return;
    updateCountdowns();
}

void UIMissionsManager::updateCountdowns() {
    for (auto& [type, timer] : _timers) {
        // Update returns true once the time has run out; until then only the text of the mission
        // being shown is renewed.
        if (!timer.Update()) {
            if (_openedMission && _openedMission->Type == type) {
                setText(RestrictTop, _services.Localization->Localize("missioninfo-remains"));
                setText(RestrictBot, TimeUtil::CooldownToString(timer.GetCurrentTime()));
            }
            continue;
        }
        // A countdown of a type without a limit has nothing to free; it stays.
        if (!restrictOf(type)) continue;
        refill(type);
        // The loop cannot go on, because refill erases from the list it walks. Another countdown
        // that has run out gets its turn at the next update.
        return;
    }
}

void UIMissionsManager::refill(const std::string& type) {
    Restrict* restrict = nullptr;
    for (Restrict& r : _currentRestricts)
        if (r.Type == type) restrict = &r;
    // The places are held in no member, so they are read from the preferences, changed and written
    // back as a whole.
    std::vector<MissionPrefs> saved = readPlaces();
    // Every icon of the type is freed (each keeps its own picture), and the kept places say so.
    for (const UIMissionOnMap& entry : _missionsObjects) {
        brindle::GameObject* icon = entry.MissionObject.Get();
        const auto mission = std::find_if(_currentMissions.begin(), _currentMissions.end(),
                                          [&entry](const Mission& m) { return m.Id == entry.Id; });
        if (!icon || mission == _currentMissions.end() || mission->Type != type) continue;
        auto* image = icon->GetComponent<brindle::Image>();
        // Used only when the mission has no kept place; otherwise the saved name wins, which
        // preserves a randomly picked picture.
        std::string name = "icon_" + type;
        for (MissionPrefs& place : saved)
            if (place.Id == entry.Id) {
                place.Icon = withoutUnavailable(place.Icon);
                name = place.Icon;
            }
        if (image) setIconSprite(*image, name, 4.0f);
        for (brindle::Image* star : childImages(child(*icon, "stars"))) setIconSprite(*star, "icon_star", 1.0f);
        // The open window shows copies of this icon's picture and stars, so they are renewed along
        // with it and the start button is unlocked.
        if (_openedMission && _openedMission->Id == entry.Id) {
            if (brindle::Image* start = StartButton.Get()) start->SetEnabled(true);
            if (brindle::Image* face = IconFace.Get(); face && image && image->GetSprite()) {
                face->SpriteKey = image->SpriteKey;
                face->SetSprite(image->GetSprite());
            }
            for (brindle::Image* star : childImages(IconStars.Get())) setIconSprite(*star, "icon_star", 1.0f);
        }
    }
    writePlaces(saved);
    if (restrict) {
        // The refill is done locally without asking the backend: 0 of 5 becomes 5 of 5.
        restrict->Count = restrict->MaxCount;
        if (_openedMission && _openedMission->Type == type)
            setText(RestrictBot, std::to_string(restrict->Count) + " / " + std::to_string(restrict->MaxCount));
    }
    std::erase_if(_timers, [&type](const auto& timer) { return timer.first == type; });
    // The cached answer follows, so that the next opening does not lock the type again.
    if (_lastMissionsData)
        for (Restrict& kept : _lastMissionsData->MissionRestricts)
            if (kept.Type == type) {
                kept.Count = kept.MaxCount;
                kept.TimeLeft = 0;
            }
}

}  // namespace brindlemark
