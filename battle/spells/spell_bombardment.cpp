/*
 * Steers one airship from its first sector to wherever squads remain. Start makes the ship, arms
 * it and sends it off; each squad event then runs retarget, which looks at the sectors as they
 * stand rather than at the message. The stored sector ties this together: it is both the current
 * target and the place from which distances are measured. Finish sends the ship back and ends the
 * subscriptions.
 */
#include "battle/spells/spell_bombardment.hpp"

#include "battle/spells/airship_behaviour.hpp"
#include "battle/spells/i_spell_context.hpp"
#include "battle/zones/i_battle_sector.hpp"
#include "foundation/events/squad_changed_sector_event.hpp"
#include "foundation/events/squad_destroyed_event.hpp"

#include <cstdlib>
#include <limits>

namespace brindlemark {

SpellBombardment::~SpellBombardment() {
    // Covers a spell destroyed without Finish, whose handlers would otherwise be called on a dead
    // object.
    if (_subscriptions) _subscriptions->Dispose();
}

void SpellBombardment::SetEventService(EventService& eventService) {
    _subscriptions.emplace(eventService);
    _subscriptions->Subscribe(this, &SpellBombardment::handleSquadDestroyed);
    _subscriptions->Subscribe(this, &SpellBombardment::handleSquadChangedSector);
}

AirshipBehaviour* SpellBombardment::Airship() const { return _airship.Get(); }

// A sector point of (100, 50) gives (155, 315).
brindle::Vector3 SpellBombardment::airshipPoint(const brindle::GameObject& sector) const {
    const brindle::Vector3 point = _spellManager.GetSectorPosition(sector);
    return {point.x + AIRSHIP_SHIFT_X, point.y + AIRSHIP_HEIGHT, 0.0f};
}

void SpellBombardment::Start() {
    const brindle::GameObject* sector = _sector.Get();
    if (!sector) return;
    const brindle::Vector3 target = airshipPoint(*sector);
    // The ship appears at the target's height, so the approach is level.
    brindle::GameObject* ship = _spellManager.CreateEffect({AIRSHIP_START_X, target.y, 0.0f}, "Airship");
    AirshipBehaviour* airship = ship ? ship->GetComponent<AirshipBehaviour>() : nullptr;
    if (!airship) return;
    _airship = airship;
    airship->SetModel(_model);
    airship->Move(target);
}

void SpellBombardment::retarget() {
    const brindle::GameObject* current = _sector.Get();
    const IBattleSector* currentSector = current ? current->GetComponent<IBattleSector>() : nullptr;
    if (currentSector && currentSector->SectorSquad()) return;
    // Without a usable sector, distances count from index 0. From index 3, squads in 1 and 5 are
    // both 2 away, and 1 wins.
    const int from = currentSector ? currentSector->SectorIndex() : 0;
    brindle::GameObject* nearest = nullptr;
    int best = std::numeric_limits<int>::max();
    for (brindle::GameObject* sector : _spellManager.GetSectorsWithSquad()) {
        const IBattleSector* s = sector->GetComponent<IBattleSector>();
        if (!s) continue;
        // Strictly nearer only: the first in sector order keeps a tie.
        if (const int distance = std::abs(s->SectorIndex() - from); distance < best) {
            best = distance;
            nearest = sector;
        }
    }
    if (!nearest) return;
    _sector = nearest;
    if (AirshipBehaviour* airship = _airship.Get()) airship->Move(airshipPoint(*nearest));
}

bool SpellBombardment::handleSquadDestroyed(const SquadDestroyedEvent&) {
    retarget();
    return true;
}

bool SpellBombardment::handleSquadChangedSector(const SquadChangedSectorEvent&) {
    retarget();
    return true;
}

void SpellBombardment::Finish() {
    if (AirshipBehaviour* airship = _airship.Get()) airship->GoBack();
    // A later squad event could otherwise call Move and turn the returning ship round.
    if (_subscriptions) _subscriptions->Dispose();
}

}  // namespace brindlemark
