#pragma once

#include "battle/ai/character_behaviour.hpp"

namespace brindlemark {

/// The character of a support enemy: it can also cast its squad's impact (the Cast state).
class SupportBehaviour : public CharacterBehaviour {
public:
    /// Plays the cast (state 7); refused, like every order, once the character is dead.
    void Cast();
};

}  // namespace brindlemark
