#pragma once

#include <memory>
#include <string>

namespace brindle {
class Container;
}

namespace brindlemark {

class EventService;
class GameModelService;

/// The player's spell slots, `PlayerModel.AssignedSpells` (slot number to spell kind), changed locally; the tower
/// menu saves them. A container singleton made when first needed. Main thread only.
class MagicManager {
public:
    /// Both must outlive the manager.
    MagicManager(EventService& eventService, GameModelService& gameModelService)
        : _eventService(eventService), _gameModelService(gameModelService) {}
    /// Container factory: resolves EventService and GameModelService.
    static std::unique_ptr<MagicManager> Create(brindle::Container& container);

    /// Puts the spell kind into the slot, replacing what stood there (the same kind in another slot stays), then
    /// publishes SpellAssignmentChangedEvent.
    void AssignSpell(const std::string& spell, int cell);
    /// Empties the first slot, in the map's order, holding that kind and publishes SpellAssignmentChangedEvent;
    /// a kind in no slot changes nothing and publishes nothing.
    void RemoveSpell(const std::string& spell);

private:
    EventService& _eventService;
    GameModelService& _gameModelService;
};

}  // namespace brindlemark
