/*
 * Fills the town with objects built from two JSON record lists, removes them when a battle starts
 * and builds them anew on any other battle state. Start reads the records and gathers named places
 * from the scene once; restartTown then turns each record's start place into a position and has
 * the factory make the object. The objects receive this manager in StartAction. Each interface
 * pointer has a Ref at the same index in a parallel list, which tells whether the object still
 * exists. Inject must precede Start, which otherwise does nothing.
 */
#include "progression/town/city_manager.hpp"

#include "battle/effects/effects_manager.hpp"
#include "battle/pathfinding/grid_helper.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/models/model_json.hpp"
#include "foundation/util/log_util.hpp"
#include "progression/town/i_town_objects.hpp"

#include <algorithm>
#include <cctype>

namespace brindlemark {
namespace {

std::string lowered(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

template <typename Record>
std::vector<Record> readList(const brindle::TextResources& resources, const char* name) {
    try {
        return FromJson<std::vector<Record>>(resources.ReadJson(name));
    } catch (const brindle::ResourceError& error) {
        LogUtil::Error("The town cannot read {0}", error.what());
    } catch (const ModelJsonError& error) {
        LogUtil::Error("The town cannot read {0}: {1}", resources.FileName(name, {".json"}), error.what());
    }
    // Reached only after a logged error. The empty list leaves the town without this group of
    // objects while the other group is still built.
    return {};
}

}  // namespace

CityManager::CityManager() = default;

CityManager::~CityManager() = default;

void CityManager::Inject(brindle::Container& container) {
    Inject(container.Resolve<ObjectFactory>(), container.Resolve<EventService>(),
           container.Resolve<brindle::TextResources>());
    UseDebugKey(container.TryResolve<brindle::Input>(), container.TryResolve<EffectsManager>());
}

// Either pointer may be null, and Update then does nothing. Neither is owned.
void CityManager::UseDebugKey(const brindle::Input* input, EffectsManager* effects) {
    _input = input;
    _effects = effects;
}

void CityManager::Update() {
#ifdef BRINDLEMARK_DEV
    if (!_input || !_effects || !_input->GetKeyDown(brindle::Key::F)) return;
    for (const char* effect : DEBUG_EFFECTS) _effects->CreateEffectAtPosition(DEBUG_EFFECTS_POSITION, effect);
#endif
}

void CityManager::Inject(ObjectFactory& factoryA, EventService& eventService, const brindle::TextResources& resources) {
    _factoryA = &factoryA;
    _eventService = &eventService;
    _resources = &resources;
}

void CityManager::OnDestroy() {
    // Null when Start never ran or stopped at its check.
    if (_subscriptions) _subscriptions->Dispose();
}

void CityManager::Start() {
    if (!_eventService || !_factoryA || !_resources) return;
    _subscriptions = std::make_unique<SubscriptionHolder>(*_eventService);
    _subscriptions->Subscribe(this, &CityManager::handleBattleStateChange);
    // Records and places must both be ready before restartTown, which looks up start positions by
    // name. They are not read again: rebuilding after a battle uses the same lists.
    readRecords();
    collectPlaces();
    restartTown();
}

void CityManager::readRecords() {
    _availObjectsC = readList<TownCharacterModel>(*_resources, WALKERS_RESOURCE);
    _availObjectsA = readList<TownSimpleModel>(*_resources, OBJECTS_RESOURCE);
}

// Adds the direct children of parent by name and answers false at the first name already taken.
// With children Door, Well, Door, Bench, the first Door and Well are kept and Bench is never
// reached.
bool CityManager::addPlaces(brindle::GameObject& parent) {
    for (brindle::Transform* child : parent.GetTransform().Children()) {
        const std::string& name = child->GetGameObject().Name();
        if (!_specialPlaces.emplace(name, child->Position()).second) {
            LogUtil::Error("The town has two places named '{0}'; its places stop there", name);
            return false;
        }
    }
    return true;
}

// Rooms and special places share one map, so a name must be unique across all of them, not just
// within its parent.
void CityManager::collectPlaces() {
    _specialPlaces.clear();
    _availRooms.assign(std::begin(ROOM_NAMES), std::end(ROOM_NAMES));
    if (brindle::GameObject* rooms = Rooms.Get()) {
        for (brindle::Transform* room : rooms->GetTransform().Children()) {
            const std::string& name = room->GetGameObject().Name();
            if (std::find(_availRooms.begin(), _availRooms.end(), name) == _availRooms.end()) continue;
            // A duplicate inside a room ends the whole collection: later rooms and the special
            // places are not added.
            if (!addPlaces(room->GetGameObject())) return;
        }
    }
    if (brindle::GameObject* special = SpecialPlaces.Get()) addPlaces(*special);
}

brindle::Vector3 CityManager::GetPosition(const std::string& key) const {
    if (auto found = _specialPlaces.find(key); found != _specialPlaces.end()) return found->second;
    LogUtil::Error("The town has no place named '{0}'", key);
    // An unknown name still yields a usable position, the town object's own, so the object is made
    // there.
    return GetTransform().Position();
}

brindle::Vector3 CityManager::getCurrentGridPosition(brindle::Vector3 position) const {
    if (const std::optional<GridCoordinates> cell = GridHelper::ToGrid(position)) return GridHelper::ToWorld(*cell);
    // A position that maps to no grid cell is kept unchanged.
    return position;
}

// Only forgets the earlier objects without destroying them, so stopTown has to run first when
// there are any.
void CityManager::restartTown() {
    _objectsC.clear();
    _objectsA.clear();
    _liveC.clear();
    _liveA.clear();
    const auto make = [this](const std::string& kind, std::any model, brindle::Vector3 at,
                             std::vector<ITownObjects*>& into, std::vector<brindle::Ref<brindle::Component>>& live) {
        brindle::GameObject* object = _factoryA->Create(FactoryDescriptionBuilder::Object(EFactoryType::Town)
                                                            .Template(lowered(kind))
                                                            .Model(std::move(model))
                                                            .PositionStyle(EPositionSettings::OverrideWorldPosition)
                                                            .AtPosition(at)
                                                            .Build());
        // Nothing is listed for an object the factory did not make, so indexes in the lists need
        // not match those of the records.
        if (!object) return;
        for (size_t i = 0; i < object->ComponentCount(); ++i)
            if (auto* town = dynamic_cast<ITownObjects*>(&object->ComponentAt(i))) {
                // Both lists grow together here; the loops below and stopTown rely on equal
                // indexes. Only the first matching component is taken.
                into.push_back(town);
                live.emplace_back(&object->ComponentAt(i));
                return;
            }
        LogUtil::Error("The town object '{0}' has no walker or animation component", kind);
    };
    // The inner max keeps a negative count from turning into a huge size_t. Five records with a
    // count of 3 give the first 3, two records give 2, and a count of -1 gives none.
    const size_t walkers = std::min(_availObjectsC.size(), static_cast<size_t>(std::max(0, COUNT_C)));
    for (size_t i = 0; i < walkers; ++i) {
        const TownCharacterModel& record = _availObjectsC[i];
        // Walkers are moved to the centre given by their grid cell, whereas the simple objects
        // below stand exactly on their place.
        make(record.Kind, record, getCurrentGridPosition(GetPosition(record.StartPosition)), _objectsC, _liveC);
    }
    const size_t objects = std::min(_availObjectsA.size(), static_cast<size_t>(std::max(0, COUNT_A)));
    for (size_t i = 0; i < objects; ++i) {
        const TownSimpleModel& record = _availObjectsA[i];
        make(record.Kind, record, GetPosition(record.StartPosition), _objectsA, _liveA);
    }
    // A separate pass, so every object of both groups exists before the first action starts. The
    // Ref is tested just before each call because an object may have gone by then.
    for (size_t i = 0; i < _objectsC.size(); ++i)
        if (_liveC[i]) _objectsC[i]->StartAction(*this);
    for (size_t i = 0; i < _objectsA.size(); ++i)
        if (_liveA[i]) _objectsA[i]->StartAction(*this);
}

// The raw interface pointers cannot show that an object was destroyed elsewhere, so each Ref is
// tested before its pointer is used. Clearing all four lists makes a second call harmless.
void CityManager::stopTown() {
    for (size_t i = 0; i < _objectsC.size(); ++i)
        if (_liveC[i]) _objectsC[i]->Destroy();
    for (size_t i = 0; i < _objectsA.size(); ++i)
        if (_liveA[i]) _objectsA[i]->Destroy();
    _objectsC.clear();
    _objectsA.clear();
    _liveC.clear();
    _liveA.clear();
}

bool CityManager::handleBattleStateChange(const BattleStateChangeEvent& e) {
    if (e.State == EBattleState::Started) {
        stopTown();
    } else {
        // After a Started event the lists are already empty and this does nothing. It matters when
        // another state arrives while the town stands, as restartTown would otherwise add a second
        // set of objects.
        stopTown();
        restartTown();
    }
    return true;
}

}  // namespace brindlemark
