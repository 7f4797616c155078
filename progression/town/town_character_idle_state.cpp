/*
 * Starts the idle animation and, when a variant and count were given, watches the view until that
 * clip has looped often enough.
 */
#include "progression/town/town_character_idle_state.hpp"

#include "battle/ai/i_character_view.hpp"
#include "foundation/util/state_machine.hpp"
#include "progression/town/town_character_model.hpp"
#include "progression/town/town_character_state_machine.hpp"

#include <string>

namespace brindlemark {

void TownCharacterIdleState::OnStart(const std::any& parameter) {
    _variant.reset();
    if (const auto* special = std::any_cast<TownSpecialStruct>(&parameter)) {
        _variant = special->AnimationSetup;
        _count = special->AnimationCount;
    }
    if (Context().View) Context().View->PlayAnimation(TownCharacterStateMachine::IDLE);
}

void TownCharacterIdleState::OnUpdate() {
    ICharacterView* view = Context().View;
    if (!_variant || !view) return;
    // Variant 0 with count 2 ends once "Idle1" is active and its time reaches 2.0; the name check
    // keeps another clip's time from counting.
    if (view->IsAnimationActive("Idle" + std::to_string(*_variant + 1)) &&
        view->AnimationTime() >= static_cast<float>(_count))
        ExitState(0);
}

}  // namespace brindlemark
