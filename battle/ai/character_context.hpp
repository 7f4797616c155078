#pragma once

#include "battle/ai/character_data.hpp"
#include "foundation/util/character_context_base.hpp"

namespace brindlemark {

class ITimeService;

/// The context of a character's state machine: its view, its weapon and the game clock.
class CharacterContext : public CharacterContextBase<CharacterData> {
public:
    /// Both must outlive the context (they belong to the character or the container).
    CharacterContext(ICharacterView* characterView, const ITimeService* timeService)
        : CharacterContextBase<CharacterData>(characterView), TimeService(timeService) {}

    const ITimeService* TimeService;
};

}  // namespace brindlemark
