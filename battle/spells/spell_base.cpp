/*
 * Runs a timed spell's clock and hands the spell to its context when time is up.
 */
#include "battle/spells/spell_base.hpp"

#include "battle/spells/i_spell_context.hpp"

namespace brindlemark {

SpellBase::SpellBase(SpellModel model, ISpellContext& context, const ITimeService& timeService,
                     brindle::Ref<brindle::GameObject> sector)
    : _sector(std::move(sector)), _model(std::move(model)), _spellManager(context), _timeService(timeService) {
    // With a duration of zero or less there is no timer, and Update does nothing.
    if (_model.Duration > 0.0f) _finishTimer.emplace(_timeService, _model.Duration);
}

void SpellBase::Update() {
    if (_finishTimer && _finishTimer->Update()) {
        // Cleared before the call, so a later Update cannot ask for the finish twice.
        _finishTimer.reset();
        _spellManager.FinishSpell(*this);
    }
}

bool SpellBase::IsWaitingFinishBattle() const { return _model.WaitingFinishBattle || _model.Duration < 0.01f; }

}  // namespace brindlemark
