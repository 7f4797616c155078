/*
 * Runs the timers of a squad impact and passes each step to the member hooks that the derived
 * kinds override. The constructor only arms the timers; the start work has its own method, since
 * virtual calls made during construction would not reach a derived kind. After Start, Update
 * drives the applications, the blink and the finish until IsFinished reports true.
 */
#include "battle/impacts/impact_base.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/squad_controller.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/impact_state_change_event.hpp"

#include <algorithm>

namespace brindlemark {

ImpactBase::ImpactBase(const ImpactModel& model, SquadController& target, const ITimeService& timeService,
                       EventService& eventService)
    : _model(model), _target(&target), _timeService(timeService), _eventService(eventService) {
    // A negative Duration leaves all three optionals empty, which turns Update into a no-op.
    if (_model.Duration < 0.0f) return;
    _duration.emplace(_timeService, _model.Duration);
    // A Duration of 10 blinks after 7 seconds; one of 3.5 would give 0.5, which is raised to 1.
    _blinkTimer.emplace(_timeService, std::max(_model.Duration - BLINK_BEFORE_END, 1.0f));
    if (_model.ApplyTime > 0.0f) _applyTimer.emplace(_timeService, _model.ApplyTime);
}

bool ImpactBase::CheckTarget(const brindle::Object* target) const {
    const SquadController* own = _target.Get();
    return own && target == static_cast<const brindle::Object*>(own);
}

void ImpactBase::publish(int state) {
    _eventService.SendMessage(ImpactStateChangeEvent(static_cast<EImpactState>(state), _target, _model));
}

bool ImpactBase::Start() {
    SquadController* squad = _target.Get();
    if (!squad) return false;
    publish(static_cast<int>(EImpactState::Start));
    for (CharacterBehaviour* member : squad->GetSlaves()) startMember(*member);
    return true;
}

void ImpactBase::Finish() {
    // The finish is announced even when the squad is already gone; only the member work needs it.
    publish(static_cast<int>(EImpactState::Finish));
    if (SquadController* squad = _target.Get())
        for (CharacterBehaviour* member : squad->GetSlaves()) finishMember(*member);
    _isFinished = true;
}

void ImpactBase::Update() {
    // The flag keeps the finishing work from running again if Finish was already called from
    // outside. An application due in the same frame still runs after it.
    if (_duration && _duration->Update() && !_isFinished) Finish();
    if (_applyTimer && _applyTimer->Update()) {
        if (SquadController* squad = _target.Get())
            for (CharacterBehaviour* member : squad->GetSlaves()) applyMember(*member);
        // A new timer starts the next interval, while the blink timer below is dropped so that the
        // blink is announced once.
        _applyTimer.emplace(_timeService, _model.ApplyTime);
    }
    if (_blinkTimer && _blinkTimer->Update()) {
        _blinkTimer.reset();
        publish(static_cast<int>(EImpactState::PrepareToFinish));
    }
}

}  // namespace brindlemark
