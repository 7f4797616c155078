#pragma once

#include "foundation/util/i_state.hpp"

#include <any>

namespace brindlemark {

template <class TContext>
class StateMachine;

/// Base of every state: does nothing on start, step and stop. States of a machine are made by the machine
/// (StateMachine::Register) and live as long as it. Include state_machine.hpp to use Context and ExitState.
template <class TContext>
class BaseState : public IState {
public:
    explicit BaseState(StateMachine<TContext>& stateMachine) : _stateMachine(&stateMachine) {}

    void OnStart(const std::any&) override {}
    void OnUpdate() override {}
    void OnStop() override {}

    /// The machine's context.
    TContext& Context() { return _stateMachine->Context; }
    /// Reports that this state finished with code (StateMachine::ExitState).
    void ExitState(int code) { _stateMachine->ExitState(code); }

protected:
    StateMachine<TContext>* _stateMachine;
};

}  // namespace brindlemark
