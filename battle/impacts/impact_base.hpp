#pragma once

#include "battle/impacts/i_impact.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/util/game_timer.hpp"

#include <optional>

namespace brindlemark {

class CharacterBehaviour;
class EventService;
class ITimeService;
class SquadController;

/// An impact on a whole enemy squad. With a Duration of 0 or more it runs a duration timer, a blink timer of
/// max(Duration - 3, 1) seconds (the status bar's icon blinks) and, when ApplyTime is above 0, an apply timer; with a
/// negative Duration it has no timer and ends only with its squad or the battle. It announces its start, blink and
/// finish (`ImpactStateChangeEvent`); on its own it does nothing else, the kinds act on every member at start,
/// application and finish.
class ImpactBase : public IImpact {
public:
    /// Seconds before the end at which the icon starts to blink (at least 1 s after the start).
    static constexpr float BLINK_BEFORE_END = 3.0f;

    /// timeService and eventService must outlive the impact.
    ImpactBase(const ImpactModel& model, SquadController& target, const ITimeService& timeService,
               EventService& eventService);

    /// Announces the start and runs the start work on every member; false (nothing done) when the squad is gone.
    bool Start();

    const ImpactModel& GetModel() const override { return _model; }
    void Update() override;
    bool CheckTarget(const brindle::Object* target) const override;
    bool IsFinished() const override { return _isFinished; }
    /// Repeated squad impacts are ignored.
    void UpdateImpact(const ImpactModel&) override {}
    void Delete() override {}
    void Finish() override;

protected:
    virtual void startMember(CharacterBehaviour&) {}
    virtual void applyMember(CharacterBehaviour&) {}
    virtual void finishMember(CharacterBehaviour&) {}

private:
    void publish(int state);

    bool _isFinished = false;
    ImpactModel _model;
    brindle::Ref<SquadController> _target;
    const ITimeService& _timeService;
    std::optional<GameTimer> _duration;
    std::optional<GameTimer> _applyTimer;
    std::optional<GameTimer> _blinkTimer;
    EventService& _eventService;
};

}  // namespace brindlemark
