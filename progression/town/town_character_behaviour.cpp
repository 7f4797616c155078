/*
 * Drives a townsperson through randomly picked actions, each a list of steps run by a state
 * machine. SetModel builds the view and the machine from the record, and StartAction picks the
 * first action. Each step sets a state; when that state finishes with code 0, the listener moves
 * the index on and starts the next step, so the chain runs from callbacks and not from a loop.
 * FixedUpdate ticks the running state. Injection must come before SetModel, and SetModel before
 * StartAction, or no action starts.
 */
#include "progression/town/town_character_behaviour.hpp"

#include "battle/ai/character_view.hpp"
#include "battle/pathfinding/i_path.hpp"
#include "engine/core/random.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/util/log_util.hpp"
#include "progression/town/city_manager.hpp"
#include "progression/town/town_character_state_machine.hpp"

#include <string>

namespace brindlemark {
namespace {

std::string point(const brindle::Vector3& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

}  // namespace

TownCharacterBehaviour::TownCharacterBehaviour() = default;

TownCharacterBehaviour::~TownCharacterBehaviour() = default;

void TownCharacterBehaviour::Inject(brindle::Container& container) {
    Inject(container.Resolve<ITimeService>(), container.Resolve<IPath>());
}

void TownCharacterBehaviour::Inject(const ITimeService& timeService, const IPath& gameGrid) {
    _timeService = &timeService;
    _gameGrid = &gameGrid;
}

void TownCharacterBehaviour::SetModel(const std::any& model) {
    const TownCharacterModel* record = ModelAs<TownCharacterModel>(model);
    if (!record || !_timeService) return;
    _model = *record;
    // A later record reuses the view already made; only the state machine is built anew.
    if (!_view) _view = &GetGameObject().AddComponent<CharacterView>(*_timeService, WALK_SPEED);
    _stateMachine = std::make_unique<TownCharacterStateMachine>(TownCharacterContext{_view, _timeService, 0});
    // The captured this stays valid because the walker owns the machine that holds the listener.
    _stateMachine->AddStateFinishedListener(
        [this](StateMachine<TownCharacterContext>&, const StateFinishedEventArgs& args) {
            handleStateFinished(args.Code);
        });
}

int TownCharacterBehaviour::State() const {
    return _stateMachine ? _stateMachine->GetState() : StateMachine<TownCharacterContext>::NEUTRAL_STATE_ID;
}

void TownCharacterBehaviour::StartAction(CityManager& cityManager) {
    _cityManager = &cityManager;
    chooseAction();
}

void TownCharacterBehaviour::chooseAction() {
    if (!_model || !_stateMachine) return;
    // With Limit 2 an action is picked at counts 0 and 1, and at 2 the walker idles. That idle
    // gets no parameter, so it never finishes and no further step follows.
    if (_actionsCount >= _model->Limit || _model->Actions.empty()) {
        _currentAction.reset();
        _stateMachine->SetState(TownCharacterStateMachine::IDLE);
        return;
    }
    _currentAction = _model->Actions[static_cast<size_t>(brindle::Random::Shared().ElementIndex(_model->Actions))];
    _index = 0;
    performStep();
}

void TownCharacterBehaviour::performStep() {
    if (!_currentAction) return;
    // An action of two steps runs at index 0 and 1; index 2 counts it as performed and picks
    // another. An action without steps is counted at once, so Limit also bounds the recursion
    // through chooseAction.
    if (_index >= static_cast<int>(_currentAction->ActionSteps.size())) {
        ++_actionsCount;
        chooseAction();
        return;
    }
    const TownCharacterActionStep& step = _currentAction->ActionSteps[static_cast<size_t>(_index)];
    // The variant reaches the view before the state changes, because the states start their
    // animation as they begin.
    _view->SetSpecial(step.AnimationSetup);
    switch (step.Type) {
        case EActionType::Point:
            if (_cityManager) Move(_cityManager->GetPosition(step.Target));
            break;
        case EActionType::Special:
            _stateMachine->SetState(TownCharacterStateMachine::SPECIAL,
                                    TownSpecialStruct(step.AnimationSetup, step.Count));
            break;
        case EActionType::Idle:
            _stateMachine->SetState(TownCharacterStateMachine::IDLE,
                                    TownSpecialStruct(step.AnimationSetup, step.Count));
            break;
    }
}

void TownCharacterBehaviour::Move(const brindle::Vector3& target) {
    if (!_stateMachine || !_gameGrid) return;
    const brindle::Vector3 from = GetTransform().Position();
    if (std::optional<WalkingPath> path = _gameGrid->BuildPath(from, target)) {
        _stateMachine->SetState(TownCharacterStateMachine::MOVE, std::move(*path));
        return;
    }
    LogUtil::Debug("Can't build path from {0} to {1}", point(from), point(target));
    // A walk that cannot start ends at once, so the next step follows even when this is the first one (no
    // earlier state is there to report its end).
    _stateMachine->SetState(TownCharacterStateMachine::MOVE);
}

void TownCharacterBehaviour::Stop() {
    if (_stateMachine) _stateMachine->SetState(TownCharacterStateMachine::IDLE);
}

void TownCharacterBehaviour::Destroy() {
    if (!GetGameObject().IsDestroyed()) GetGameObject().Destroy();
}

void TownCharacterBehaviour::FixedUpdate() {
    // Without an active clock no state ticks, so none can finish and the action stays at its step.
    if (!_stateMachine || !_timeService || !_timeService->Active()) return;
    _stateMachine->Update();
}

void TownCharacterBehaviour::handleStateFinished(int code) {
    // The walker's states end themselves with code 0; any other code leaves the step where it is.
    if (code != 0) return;
    ++_index;
    performStep();
}

}  // namespace brindlemark
