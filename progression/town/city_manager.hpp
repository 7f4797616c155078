#pragma once

#include "engine/core/vector3.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "progression/town/town_character_model.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brindle {
class Container;
class GameObject;
class Input;
class TextResources;
}  // namespace brindle

namespace brindlemark {

class BattleStateChangeEvent;
class EffectsManager;
class EventService;
class ITownObjects;
class ObjectFactory;
class SubscriptionHolder;

/// Brings the town to life: reads the walkers ("TownModels/C") and the animated objects ("TownModels/A"), learns
/// the named places from the children of the scene's rooms and special places, and makes the first COUNT_C walkers
/// (each at its start place, snapped to its grid cell) and COUNT_A objects through the object factory. A battle's
/// start removes them all; its end, whatever the outcome, makes them afresh.
class CityManager : public brindle::Component, public brindle::IInjectable {
public:
    static constexpr const char* WALKERS_RESOURCE = "TownModels/C";
    static constexpr const char* OBJECTS_RESOURCE = "TownModels/A";
    /// The rooms whose children are places, in this order.
    static constexpr const char* ROOM_NAMES[] = {"Druid", "Archer", "Shroom", "Cider", "Healer", "Merchant"};
    /// Development builds: the key F shows these effects at this world position, to look at them in the town.
    static constexpr const char* DEBUG_EFFECTS[] = {"FxShow", "FxIce"};
    static constexpr brindle::Vector3 DEBUG_EFFECTS_POSITION{1370.0f, 240.0f, 0.0f};

    // Set in the scene.
    /// How many walkers and objects to make (the first of their records).
    int COUNT_C = 2;
    int COUNT_A = 2;
    /// Not used.
    brindle::Ref<brindle::GameObject> Walker;
    brindle::Ref<brindle::GameObject> Rooms;
    brindle::Ref<brindle::GameObject> SpecialPlaces;

    CityManager();
    ~CityManager() override;

    /// Resolves the object factory, the bus and the text resources, and, for the debug key, the input and the
    /// effects manager when they are bound.
    void Inject(brindle::Container& container) override;
    /// All must outlive the town.
    void Inject(ObjectFactory& factoryA, EventService& eventService, const brindle::TextResources& resources);
    /// What the development builds' debug key reads and shows effects with; either may be null (no debug key).
    /// Both must outlive the town.
    void UseDebugKey(const brindle::Input* input, EffectsManager* effects);

    /// The world position of a named place; a name that is no place is an error (logged), answered with the
    /// town's own position.
    brindle::Vector3 GetPosition(const std::string& key) const;
    /// The walkers and objects now in the town.
    const std::vector<ITownObjects*>& Walkers() const { return _objectsC; }
    const std::vector<ITownObjects*>& Objects() const { return _objectsA; }
    const std::map<std::string, brindle::Vector3>& Places() const { return _specialPlaces; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void readRecords();
    void collectPlaces();
    bool addPlaces(brindle::GameObject& parent);
    void restartTown();
    void stopTown();
    brindle::Vector3 getCurrentGridPosition(brindle::Vector3 position) const;
    bool handleBattleStateChange(const BattleStateChangeEvent& e);

    ObjectFactory* _factoryA = nullptr;
    EventService* _eventService = nullptr;
    const brindle::TextResources* _resources = nullptr;
    const brindle::Input* _input = nullptr;
    EffectsManager* _effects = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    std::vector<ITownObjects*> _objectsA;
    std::vector<ITownObjects*> _objectsC;
    // Handles of the same objects, so that one destroyed meanwhile is never called.
    std::vector<brindle::Ref<brindle::Component>> _liveA;
    std::vector<brindle::Ref<brindle::Component>> _liveC;
    std::map<std::string, brindle::Vector3> _specialPlaces;
    std::vector<std::string> _availRooms;
    std::vector<TownCharacterModel> _availObjectsC;
    std::vector<TownSimpleModel> _availObjectsA;
};

}  // namespace brindlemark
