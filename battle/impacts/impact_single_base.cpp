/*
 * Runs the life of an impact on one character. Update() polls the duration timer, then the apply
 * timer, and passes their expiry to the virtual finish() and apply(). hold() and release() keep at
 * most one hold per impact through _holding.
 */
#include "battle/impacts/impact_single_base.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/impacts/character_holds.hpp"

namespace brindlemark {

// TimeService must not be null, since it is dereferenced here.
ImpactSingleBase::ImpactSingleBase(const ImpactModel& model, CharacterBehaviour& target, ImpactSingleServices services)
    : _model(model), _services(services), _target(&target) {
    _duration.emplace(*_services.TimeService, _model.Duration);
    if (_model.ApplyTime > 0.0f) _applyTimer.emplace(*_services.TimeService, _model.ApplyTime);
}

bool ImpactSingleBase::CheckTarget(const brindle::Object* target) const {
    const CharacterBehaviour* own = _target.Get();
    return own && target == static_cast<const brindle::Object*>(own);
}

void ImpactSingleBase::Update() {
    if (_duration && _duration->Update()) {
        finish();
        _isFinished = true;
    }
    if (_applyTimer && _applyTimer->Update()) {
        apply();
        // A fired timer is replaced by a fresh one, which makes apply() periodic.
        _applyTimer.emplace(*_services.TimeService, _model.ApplyTime);
    }
}

void ImpactSingleBase::hold() {
    CharacterBehaviour* character = target();
    if (!character || _holding || !_services.Holds) return;
    _services.Holds->Hold(*character);
    _holding = true;
}

void ImpactSingleBase::release() {
    CharacterBehaviour* character = target();
    if (!_holding || !_services.Holds) return;
    // Cleared even when the character is gone, so a later release() does nothing.
    _holding = false;
    if (character) _services.Holds->Release(*character);
}

}  // namespace brindlemark
