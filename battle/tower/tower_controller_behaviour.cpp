/*
 * Builds the tower's scene objects from JSON layouts and answers questions about its floors.
 * Initialize reads the layout levels and makes the first build; later upgrade events tear the
 * tower down and build it again. A build picks the layout for the player's level, parses it and
 * creates background parts, rooms and decorations, and createRoom ties each room to a player
 * record by index. The queries walk the rooms in build order and read the floors' present state,
 * so their results hold only until the next build. CreatedTowerEvent ends a build, even one whose
 * layout could not be read.
 */
#include "battle/tower/tower_controller_behaviour.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/tower/defence_zone_behaviour.hpp"
#include "battle/ui/defence_zone_indication_panel_behaviour.hpp"
#include "battle/ui/defence_zone_selector_behaviour.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/created_tower_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/tower_health_changed_event.hpp"
#include "foundation/events/tower_sprite_change_event.hpp"
#include "foundation/events/tower_upgraded_event.hpp"
#include "foundation/factories/external_template_factory.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/models/enum_info.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/sound/sound_manager.hpp"

#include <algorithm>

namespace brindlemark {
namespace {

// One entry of the layout's Rooms. X and Y count grid cells; buildTower turns them into units with
// CELL_WORLD_SIZE and adds the tower position.
struct RoomPlace {
    EZoneType Type = EZoneType::Bow;
    int X = 0;
    int Y = 0;
};

// X and Y are used as they stand, without the cell size or the tower position that rooms get.
struct Decoration {
    std::string TemplateName;
    float X = 0.0f;
    float Y = 0.0f;
};

// The place in the list matters as well: it becomes the sorting order of the part's sprite.
struct BackgroundPart {
    std::string PartName;
    float X = 0.0f;
    float Y = 0.0f;
};

// A whole parsed layout. readLayout throws at the first fault, so buildTower never creates objects
// from half a layout.
struct TowerLayout {
    std::vector<RoomPlace> Rooms;
    std::vector<Decoration> Decorations;
    std::vector<BackgroundPart> BackgroundParts;
    float TowerPositionX = 0.0f;
    float TowerPositionY = 0.0f;
};

using Json = nlohmann::ordered_json;

// Takes whole numbers as well as fractions, so 12 and 12.5 both pass. The where argument is the
// JSON path put before the key in the error, as in "/Decorations/2/PositionX". A value that is no
// object has no keys, so it is reported as a missing key.
float number(const Json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        throw std::runtime_error(where + "/" + key + ": missing or not a number");
    return it->get<float>();
}

// Stricter than number(): a room position written as 2.0 is refused, since the parser keeps it as
// a fraction.
int wholeNumber(const Json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer())
        throw std::runtime_error(where + "/" + key + ": missing or not a whole number");
    return it->get<int>();
}

std::string text(const Json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) throw std::runtime_error(where + "/" + key + ": missing or not a text");
    return it->get<std::string>();
}

// A missing list counts as an empty one, so a layout may leave out Rooms, Decorations or
// BackgroundParts; a value of another kind is an error. The empty list is static because the
// function returns a reference, which has to outlive the call.
const Json& list(const Json& object, const char* key) {
    static const Json empty = Json::array();
    auto it = object.find(key);
    if (it == object.end()) return empty;
    if (!it->is_array()) throw std::runtime_error(std::string("/") + key + ": not a list");
    return *it;
}

// RoomName may hold the number of an EZoneType or its name. A number is looked up among the enum's
// entries instead of being cast, so one without an entry ends in the exception and not in an
// invalid type.
EZoneType roomType(const Json& value, const std::string& where) {
    if (value.is_number_integer()) {
        const int number = value.get<int>();
        for (const auto& entry : EnumInfo<EZoneType>::Entries)
            if (static_cast<int>(entry.Value) == number) return entry.Value;
    } else if (value.is_string()) {
        if (auto type = EnumFromName<EZoneType>(value.get<std::string>())) return *type;
    }
    throw std::runtime_error(where + "/RoomName: not a floor type");
}

// Throws std::runtime_error naming the JSON path of the fault.
TowerLayout readLayout(const Json& json) {
    // Without this check a JSON array would pass as a layout with no lists, and the error would
    // name TowerPositionX instead of the real fault.
    if (!json.is_object()) throw std::runtime_error("/: not a JSON object");
    TowerLayout layout;
    const Json& rooms = list(json, "Rooms");
    for (size_t i = 0; i < rooms.size(); ++i) {
        const std::string where = "/Rooms/" + std::to_string(i);
        const Json& room = rooms[i];
        // The key must be known to exist before room["RoomName"] below, because operator[] on a
        // const JSON object may not be used with an absent key.
        if (!room.contains("RoomName")) throw std::runtime_error(where + "/RoomName: missing");
        layout.Rooms.push_back({roomType(room["RoomName"], where), wholeNumber(room, "RoomPositionX", where),
                                wholeNumber(room, "RoomPositionY", where)});
    }
    const Json& decorations = list(json, "Decorations");
    for (size_t i = 0; i < decorations.size(); ++i) {
        const std::string where = "/Decorations/" + std::to_string(i);
        layout.Decorations.push_back({text(decorations[i], "TemplateName", where),
                                      number(decorations[i], "PositionX", where),
                                      number(decorations[i], "PositionY", where)});
    }
    const Json& parts = list(json, "BackgroundParts");
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string where = "/BackgroundParts/" + std::to_string(i);
        layout.BackgroundParts.push_back(
            {text(parts[i], "PartName", where), number(parts[i], "X", where), number(parts[i], "Y", where)});
    }
    // Unlike the lists, the tower position is required: a layout without it is refused.
    layout.TowerPositionX = number(json, "TowerPositionX", "");
    layout.TowerPositionY = number(json, "TowerPositionY", "");
    return layout;
}

}  // namespace

TowerControllerBehaviour::TowerControllerBehaviour() = default;
TowerControllerBehaviour::~TowerControllerBehaviour() = default;

void TowerControllerBehaviour::InstallBindings(brindle::Container& container) {
    container.BindInstance(*this).WithInterfaces<ITowerController, ITowerFloors>();
}

// Resolve fetches the services the tower requires, TryResolve those it can do without. With no
// SoundManager a rebuild is silent, with no SpriteLibrary the background parts get no sprite set,
// and with no TextResources each build logs an error and creates no rooms.
void TowerControllerBehaviour::Inject(brindle::Container& container) {
    Services services;
    services.Events = &container.Resolve<EventService>();
    services.Models = &container.Resolve<GameModelService>();
    services.Objects = &container.Resolve<ObjectFactory>();
    services.Copies = &container.Resolve<ExternalTemplateFactory>();
    if (SoundManager* sounds = container.TryResolve<SoundManager>())
        services.PlaySound = [sounds](const std::string& key) { sounds->SoundPlayByType(key); };
    services.Resources = container.TryResolve<brindle::TextResources>();
    services.Sprites = container.TryResolve<brindle::SpriteLibrary>();
    Inject(services);
}

void TowerControllerBehaviour::Inject(Services services) {
    _services = std::move(services);
    // Events is used at once and must be set; Models, Objects and the optional services are
    // checked where they are needed.
    _subscriptions.emplace(*_services.Events);
    _subscriptions->Subscribe(this, &TowerControllerBehaviour::handleBattleStateChange);
    _subscriptions->Subscribe(this, &TowerControllerBehaviour::handleTowerUpgraded);
}

void TowerControllerBehaviour::OnDestroy() {
    if (_subscriptions) _subscriptions->Dispose();
}

void TowerControllerBehaviour::Initialize() {
    _levels.clear();
    // Set before reading, so a failed read is not tried again at each upgrade; handleTowerUpgraded
    // goes straight to buildTower from then on.
    _levelsRead = true;
    try {
        if (!_services.Resources) throw std::runtime_error("no text resources");
        const Json json = _services.Resources->ReadJson(LEVELS_RESOURCE);
        auto it = json.find("Levels");
        if (!json.is_object() || it == json.end() || !it->is_array())
            throw std::runtime_error("/Levels: missing or not a list");
        for (size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_number_integer())
                throw std::runtime_error("/Levels/" + std::to_string(i) + ": not a whole number");
            _levels.push_back((*it)[i].get<int>());
        }
    } catch (const std::exception& error) {
        brindle::Log::Error(std::string("Tower: ") + LEVELS_RESOURCE + " is not usable: " + error.what());
        // A fault partway drops the levels already read: {1, 3, "x"} leaves an empty list, and
        // LayoutFor then gives layout 0.
        _levels.clear();
    }
    buildTower(true);
}

// Gives the last listed level that is not above the tower's. The list must be in ascending order,
// because the loop stops at the first higher level. With {1, 5, 10}, tower level 7 gives 5 and
// level 10 gives 10; level 0 or an empty list gives 0.
int TowerControllerBehaviour::LayoutFor(const std::vector<int>& levels, int towerLevel) {
    int layout = 0;
    for (int level : levels) {
        if (level > towerLevel) break;
        layout = level;
    }
    return layout;
}

// Decides more than selection: floors that fail it get no selector and no indication panel, and
// GetFloorsWithCharacters leaves them out, so their defenders do not count in the hero ratio
// either.
bool TowerControllerBehaviour::IsSelectable(const TowerZoneModel& floor) {
    return floor.Level > 0 && !floor.IsStub && static_cast<int>(floor.ZoneType) < 4;
}

void TowerControllerBehaviour::destroyBuild() {
    for (Room& room : _rooms)
        if (brindle::GameObject* floor = room.Floor.Get()) floor->Destroy();
    _rooms.clear();
    // Background parts, decorations and panels are children of the tower, not of a floor, so they
    // do not go with the floors and are destroyed one by one.
    for (auto* list : {&_towerBacks, &_zoneIndication}) {
        for (auto& object : *list)
            if (object) object->Destroy();
        list->clear();
    }
    // The selectors live under their floors and go with them.
    _selectors.clear();
}

void TowerControllerBehaviour::buildTower(bool firstInit) {
    if (!_services.Models || !_services.Objects) return;
    // The old build goes before the new layout is read, so a layout that cannot be read leaves the
    // tower without rooms.
    destroyBuild();
    const int level = _services.Models->PlayerModel.Properties.Level;
    const int layoutNumber = LayoutFor(_levels, level);
    _layoutNumber = layoutNumber;
    _services.Events->SendMessage(TowerSpriteChangeEvent(layoutNumber));
    if (!firstInit && _services.PlaySound) {
        // The extra sound marks a level that has a layout of its own. With levels {1, 5, 10},
        // reaching 5 plays both sounds and reaching 6 plays only "Upgrade".
        if (level == layoutNumber) _services.PlaySound("Tower_Upgrade");
        _services.PlaySound("Upgrade");
    }

    const std::string resource = LAYOUT_RESOURCE_PREFIX + std::to_string(layoutNumber);
    TowerLayout layout;
    try {
        if (!_services.Resources) throw std::runtime_error("no text resources");
        layout = readLayout(_services.Resources->ReadJson(resource));
    } catch (const std::exception& error) {
        brindle::Log::Error("Tower: layout " + resource + " is not usable: " + error.what());
        // Sent on this path too, so the event tells listeners that the build is over, not that
        // there are rooms.
        _services.Events->SendMessage(CreatedTowerEvent());
        return;
    }

    brindle::GameObject& tower = GetGameObject();
    for (size_t i = 0; i < layout.BackgroundParts.size(); ++i) {
        const BackgroundPart& part = layout.BackgroundParts[i];
        brindle::GameObject* back = _services.Objects->Create(FactoryDescriptionBuilder::Object(EFactoryType::TowerBack)
                                                                  .Parent(&tower)
                                                                  .PositionStyle(EPositionSettings::OverridePosition)
                                                                  .AtPosition({part.X, part.Y, 0.0f})
                                                                  .Build());
        if (!back) continue;
        _towerBacks.emplace_back(back);
        if (auto* renderer = back->GetComponent<brindle::SpriteRenderer>()) {
            // The order comes from the place in the layout, so it stays the same when an earlier
            // part could not be created.
            renderer->SetSortingOrder(static_cast<int>(i));
            if (_services.Sprites) renderer->SetSprite("Sprites/TowerParts/" + part.PartName, *_services.Sprites);
        }
    }

    const auto& records = _services.Models->PlayerModel.TowerZones;
    // Each record serves at most one room. A room takes the first unused record of its type: with
    // records {Bow, Mortar, Bow} and two Bow rooms, the rooms get records 0 and 2 and the mortar
    // is not built. A room with no record left is passed over.
    std::vector<size_t> remaining;
    for (size_t i = 0; i < records.size(); ++i) remaining.push_back(i);
    for (const RoomPlace& room : layout.Rooms) {
        auto it = std::find_if(remaining.begin(), remaining.end(),
                               [&](size_t index) { return records[index].ZoneType == room.Type; });
        if (it == remaining.end()) continue;
        const size_t record = *it;
        remaining.erase(it);
        createRoom(record, {layout.TowerPositionX + static_cast<float>(room.X * CELL_WORLD_SIZE),
                            layout.TowerPositionY + static_cast<float>(room.Y * CELL_WORLD_SIZE), 0.0f});
    }

    for (const Decoration& decoration : layout.Decorations) {
        brindle::GameObject* object =
            _services.Objects->Create(FactoryDescriptionBuilder::Object(EFactoryType::TowerFloor)
                                          .Template(decoration.TemplateName)
                                          .Parent(&tower)
                                          .PositionStyle(EPositionSettings::OverridePosition)
                                          .AtPosition({decoration.X, decoration.Y, 0.0f})
                                          .Build());
        if (!object) continue;
        // Decorations share the list of the background parts, so destroyBuild removes them as
        // well.
        _towerBacks.emplace_back(object);
        if (auto* renderer = object->GetComponent<brindle::SpriteRenderer>()) {
            renderer->SetSortingLayerName("Rooms");
            renderer->SetSortingOrder(1);
        }
    }
    _services.Events->SendMessage(CreatedTowerEvent());
}

// The index must lie within TowerZones; buildTower takes it from that list. The record itself is
// used here to describe the floor and to decide on its selector and panel.
void TowerControllerBehaviour::createRoom(size_t recordIndex, brindle::Vector3 position) {
    const TowerZoneModel& record = _services.Models->PlayerModel.TowerZones[recordIndex];
    // The floor follows the player's own record (by its place in TowerZones), not a copy of it.
    brindle::GameObject* floor = _services.Objects->Create(FactoryDescriptionBuilder::FromModel(record)
                                                               .Model(DefenceZoneBehaviour::Record{recordIndex})
                                                               .Parent(&GetGameObject())
                                                               .PositionStyle(EPositionSettings::OverridePosition)
                                                               .AtPosition(position)
                                                               .Build());
    if (!floor) return;
    // The room is listed before the return below, so GetAllFloors and GetSplashFloors also see
    // floors that cannot be selected.
    _rooms.push_back({recordIndex, floor->GetRef()});
    if (!IsSelectable(record) || !_services.Copies) return;

    if (brindle::GameObject* frame = DefenceZoneFrame.Get()) {
        brindle::GameObject* selector = _services.Copies->Create(
            FactoryDescriptionBuilder::Prototype(frame).Parent(floor).UseDefaultTemplatePosition().Build());
        if (selector) {
            // The position is relative to the floor: a bow floor's selector sits on the floor's
            // origin, the others one cell to the left.
            selector->GetTransform().SetLocalPosition(
                {record.ZoneType == EZoneType::Bow ? 0.0f : -static_cast<float>(CELL_WORLD_SIZE), 0.0f, 0.0f});
            selector->SetName(std::string(EnumName(record.ZoneType)) + "FloorSelector");
            if (auto* behaviour = selector->GetComponent<DefenceZoneSelectorBehaviour>())
                behaviour->SetDefenceZone(floor);
            _selectors.emplace_back(selector);
        }
    }
    if (brindle::GameObject* panelPrototype = DefenceZoneIndicationPanel.Get()) {
        brindle::GameObject* panel = _services.Copies->Create(FactoryDescriptionBuilder::Prototype(panelPrototype)
                                                                  .Parent(&GetGameObject())
                                                                  .UseDefaultTemplatePosition()
                                                                  .Build());
        if (panel) {
            _zoneIndication.emplace_back(panel);
            // The panel takes its x from the tower and its y from the floor, so the floor has to
            // be in place first. With the tower at x 0 and the floor at y 100 it lands at (-20,
            // 126).
            panel->GetTransform().SetPosition(
                {GetTransform().Position().x - 20.0f, floor->GetTransform().Position().y + 26.0f, 0.0f});
            if (auto* behaviour = panel->GetComponent<DefenceZoneIndicationPanelBehaviour>())
                behaviour->SetDefenceZone(floor);
        }
    }
}

// Gives the selectors, in build order, whose floor is selectable and has a living defender. The
// list of such floors is made once per call and each selector's floor is looked up in it.
std::vector<DefenceZoneSelectorBehaviour*> TowerControllerBehaviour::GetSelectorFloors() const {
    const std::vector<brindle::Ref<brindle::GameObject>> living = GetFloorsWithCharacters();
    std::vector<DefenceZoneSelectorBehaviour*> selectors;
    for (const auto& object : _selectors) {
        auto* selector = object ? object->GetComponent<DefenceZoneSelectorBehaviour>() : nullptr;
        if (!selector) continue;
        const brindle::GameObject* floor = selector->DefenceZone();
        if (std::any_of(living.begin(), living.end(), [&](const auto& f) { return f.Get() == floor; }))
            selectors.push_back(selector);
    }
    return selectors;
}

std::vector<brindle::Ref<brindle::GameObject>> TowerControllerBehaviour::GetAllFloors() const {
    std::vector<brindle::Ref<brindle::GameObject>> floors;
    for (const Room& room : _rooms)
        if (room.Floor) floors.push_back(room.Floor);
    return floors;
}

std::vector<brindle::Ref<brindle::GameObject>> TowerControllerBehaviour::GetFloorsWithCharacters() const {
    std::vector<brindle::Ref<brindle::GameObject>> floors;
    for (const Room& room : _rooms) {
        brindle::GameObject* floor = room.Floor.Get();
        const auto* zone = floor ? floor->GetComponent<DefenceZoneBehaviour>() : nullptr;
        // The record is read through the floor on each call, so a changed level shows here without
        // a rebuild.
        if (!zone || !zone->TowerZone() || !IsSelectable(*zone->TowerZone())) continue;
        if (zone->HasAliveDefenders()) floors.push_back(room.Floor);
    }
    return floors;
}

// Compares the living defenders on selectable floors with the player's limit: 6 living with a
// limit of 8 give 0.75.
float TowerControllerBehaviour::GetRatioHeroesOnTowerAndMaxHeroes() const {
    const int limit = _services.Models ? _services.Models->PlayerModel.Properties.MaxDefenders : 0;
    // A limit of 0 (or a bad negative one) gives no ratio rather than a division by it.
    if (limit <= 0) return 0.0f;
    int living = 0;
    for (const auto& floor : GetFloorsWithCharacters()) {
        // The component needs no null check, because GetFloorsWithCharacters lists only floors
        // that have it.
        for (const auto& character : floor->GetComponent<DefenceZoneBehaviour>()->GetAttachedCharacters()) {
            const auto* behaviour = character ? character->GetComponent<CharacterBehaviour>() : nullptr;
            if (behaviour && behaviour->IsAlive()) ++living;
        }
    }
    return static_cast<float>(living) / static_cast<float>(limit);
}

std::optional<std::vector<IDefenceZone*>> TowerControllerBehaviour::GetSplashFloors(const IDefenceZone& floor) const {
    std::vector<IDefenceZone*> zones;
    for (const Room& room : _rooms) {
        brindle::GameObject* object = room.Floor.Get();
        // A floor that is gone keeps an empty entry, so positions still follow the build order and
        // a missing neighbour is left out instead of being replaced by the floor beyond it.
        zones.push_back(object ? object->GetComponent<DefenceZoneBehaviour>() : nullptr);
    }
    auto it = std::find(zones.begin(), zones.end(), &floor);
    if (it == zones.end()) return std::nullopt;
    const size_t index = static_cast<size_t>(it - zones.begin());
    // The floor itself comes first, then the one before it and the one after. With A, B and C
    // built in that order, B gives {B, A, C} and A gives {A, B}.
    std::vector<IDefenceZone*> splash{*it};
    if (index > 0 && zones[index - 1]) splash.push_back(zones[index - 1]);
    if (index + 1 < zones.size() && zones[index + 1]) splash.push_back(zones[index + 1]);
    return splash;
}

bool TowerControllerBehaviour::handleBattleStateChange(const BattleStateChangeEvent& message) {
    // Each battle state other than Started refills the tower's health. The reference below points
    // into the player model, so the refill is written there before the event reports it.
    if (message.State == EBattleState::Started || !_services.Models) return true;
    auto& health = _services.Models->PlayerModel.Properties.Health;
    health.Value = health.MaxValue;
    _services.Events->SendMessage(TowerHealthChangedEvent(health.Value, health.MaxValue));
    return true;
}

bool TowerControllerBehaviour::handleTowerUpgraded(const TowerUpgradedEvent&) {
    // An upgrade can arrive before Initialize has run. Initialize then reads the levels and builds
    // the tower itself, as a first build without sounds, so a second build here would be wasted.
    if (!_levelsRead) {
        Initialize();
        return true;
    }
    buildTower(false);
    return true;
}

}  // namespace brindlemark
