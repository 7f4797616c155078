/*
 * Edits the spell slots directly in the shared player model and announces each change with an
 * event sent after the edit, so that listeners read the new slots.
 */
#include "progression/magic_manager.hpp"

#include "engine/di/container.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/spell_assignment_changed_event.hpp"
#include "foundation/services/game_model_service.hpp"

#include <algorithm>

namespace brindlemark {

std::unique_ptr<MagicManager> MagicManager::Create(brindle::Container& container) {
    return std::make_unique<MagicManager>(container.Resolve<EventService>(), container.Resolve<GameModelService>());
}

void MagicManager::AssignSpell(const std::string& spell, int cell) {
    _gameModelService.PlayerModel.AssignedSpells.Set(cell, spell);
    _eventService.SendMessage(SpellAssignmentChangedEvent());
}

void MagicManager::RemoveSpell(const std::string& spell) {
    auto& slots = _gameModelService.PlayerModel.AssignedSpells;
    // The map is keyed by slot, so a kind is found by walking the values; the key of the match
    // then names the slot to erase, and later slots with that kind stay.
    const auto it = std::find_if(slots.begin(), slots.end(), [&](const auto& slot) { return slot.second == spell; });
    if (it == slots.end()) return;
    slots.erase(it->first);
    _eventService.SendMessage(SpellAssignmentChangedEvent());
}

}  // namespace brindlemark
