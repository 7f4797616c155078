#pragma once

#include "foundation/models/spell_model.hpp"

#include <utility>

namespace brindlemark {

/// The spell chosen in the selector roster, handed back to the tower menu.
class SpellSelectorResult {
public:
    explicit SpellSelectorResult(SpellModel model) : Spell(std::move(model)) {}

    SpellModel Spell;
};

}  // namespace brindlemark
