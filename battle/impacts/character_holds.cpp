/*
 * Keeps one list entry per held character with the number of its holds, and switches the stun to
 * match. Each Hold needs its own Release, or the count never gets back to zero.
 */
#include "battle/impacts/character_holds.hpp"

#include "battle/ai/character_behaviour.hpp"

#include <algorithm>

namespace brindlemark {

void CharacterHolds::Hold(CharacterBehaviour& character) {
    // Entries of characters that are gone are dropped on the way.
    std::erase_if(_holds, [](const auto& entry) { return !entry.first; });
    for (auto& [held, count] : _holds)
        if (held.Get() == &character) {
            ++count;
            // The stun is set again on later holds too, so it is in force even if something else
            // cleared it in between.
            character.SetStun(true);
            return;
        }
    _holds.emplace_back(brindle::Ref<CharacterBehaviour>(&character), 1);
    character.SetStun(true);
}

void CharacterHolds::Release(CharacterBehaviour& character) {
    for (auto it = _holds.begin(); it != _holds.end(); ++it) {
        if (it->first.Get() != &character) continue;
        // With two holds, the first release goes from 2 to 1 and keeps the stun; the second
        // reaches 0, drops the entry and ends it.
        if (--it->second <= 0) {
            _holds.erase(it);
            character.SetStun(false);
        }
        return;
    }
}

int CharacterHolds::Count(const CharacterBehaviour& character) const {
    for (const auto& [held, count] : _holds)
        if (held.Get() == &character) return count;
    return 0;
}

}  // namespace brindlemark
