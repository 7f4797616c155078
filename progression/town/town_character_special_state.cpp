/*
 * Starts the special animation and compares its time with a threshold that rises by one, playing
 * the animation again until the count is used up.
 */
#include "progression/town/town_character_special_state.hpp"

#include "battle/ai/i_character_view.hpp"
#include "foundation/util/state_machine.hpp"
#include "progression/town/town_character_model.hpp"
#include "progression/town/town_character_state_machine.hpp"

#include <string>

namespace brindlemark {

void TownCharacterSpecialState::OnStart(const std::any& parameter) {
    _variant.reset();
    _counter = 1;
    if (const auto* special = std::any_cast<TownSpecialStruct>(&parameter)) {
        _variant = special->AnimationSetup;
        _count = special->AnimationCount;
    }
    if (_variant && Context().View) Context().View->PlayAnimation(TownCharacterStateMachine::SPECIAL);
}

void TownCharacterSpecialState::OnUpdate() {
    ICharacterView* view = Context().View;
    if (!_variant || !view) {
        ExitState(0);
        return;
    }
    if (!view->IsAnimationActive("Special" + std::to_string(*_variant + 1))) return;
    // With count 3 the time must reach 1, 2 and 3 in turn: the first two raise the counter to 2
    // and 3 and play again, the third raises it to 4 and ends the state.
    if (view->AnimationTime() < static_cast<float>(_counter)) return;
    ++_counter;
    if (_count < _counter) {
        ExitState(0);
    } else {
        view->PlayAnimation(TownCharacterStateMachine::SPECIAL);
    }
}

}  // namespace brindlemark
