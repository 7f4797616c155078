#pragma once

#include "battle/impacts/i_impact.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/util/game_timer.hpp"

#include <optional>

namespace brindlemark {

class CharacterBehaviour;
class CharacterHolds;
class EffectsManager;
class EventService;
class ITimeService;

/// What an impact on one character needs from the battle; all must outlive the impact.
struct ImpactSingleServices {
    const ITimeService* TimeService = nullptr;  ///< game time
    EventService* Events = nullptr;             ///< damage messages
    EffectsManager* Effects = nullptr;          ///< visuals (may be null: none shown)
    CharacterHolds* Holds = nullptr;            ///< stuns shared by the impacts that hold a character
};

/// An impact on one character: its own copy of the model (refreshes may change it), a duration timer that always
/// runs (a Duration of 0 or less ends at the first tick) and an apply timer when ApplyTime is above 0. On its own it
/// does nothing but run its timers; the kinds fill in start, apply, finish, refresh and delete. Start() runs the
/// start work and is called by the manager once the impact is in its list.
class ImpactSingleBase : public IImpact {
public:
    ImpactSingleBase(const ImpactModel& model, CharacterBehaviour& target, ImpactSingleServices services);

    /// Runs the start work (once, after construction).
    void Start() { start(); }

    const ImpactModel& GetModel() const override { return _model; }
    void Update() override;
    bool CheckTarget(const brindle::Object* target) const override;
    bool IsFinished() const override { return _isFinished; }
    void UpdateImpact(const ImpactModel& model) override { update(model); }
    void Delete() override {}
    void Finish() override { finish(); }

protected:
    virtual void start() {}
    virtual void apply() {}
    virtual void finish() {}
    virtual void update(const ImpactModel&) {}

    /// The character, or nullptr once it is gone.
    CharacterBehaviour* target() const { return _target.Get(); }
    void hold();
    void release();

    ImpactModel _model;
    ImpactSingleServices _services;
    brindle::Ref<CharacterBehaviour> _target;
    bool _isFinished = false;
    bool _holding = false;
    std::optional<GameTimer> _duration;
    std::optional<GameTimer> _applyTimer;
};

}  // namespace brindlemark
