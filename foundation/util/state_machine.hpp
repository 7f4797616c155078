#pragma once

#include "foundation/util/base_state.hpp"
#include "foundation/util/log_util.hpp"
#include "foundation/util/state_finished_event_args.hpp"

#include <any>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace brindlemark {

/// A frame-driven state machine over a context. The owner registers one state per id, requests states with
/// SetState and calls Update once per step. A change takes effect at the start of the next Update; a state that
/// requests a change during its own start or step is stopped at the end of that Update. Until the owner's first
/// request, the neutral state (which does nothing) runs.
template <class TContext>
class StateMachine {
public:
    using StateFinishedListener = std::function<void(StateMachine&, const StateFinishedEventArgs&)>;

    /// Id of the neutral state.
    static constexpr int NEUTRAL_STATE_ID = std::numeric_limits<int>::max();

    explicit StateMachine(TContext context) : Context(std::move(context)) {
        Register<BaseState<TContext>>(NEUTRAL_STATE_ID);
        SetState(NEUTRAL_STATE_ID);
    }
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    /// Makes a TState (constructed with this machine) and stores it under id, replacing any state stored there.
    /// Forbidden from inside the state being replaced.
    template <class TState>
    TState& Register(int id) {
        auto state = std::make_unique<TState>(*this);
        TState& result = *state;
        std::unique_ptr<IState>& slot = _stateDictionary[id];
        if (slot && slot.get() == _currentState) _currentState = state.get();
        slot = std::move(state);
        return result;
    }

    /// Requests a change to state id. A request for the id already pending changes nothing (its parameter
    /// stays); any other request replaces the pending one. Requesting the running state restarts it.
    void SetState(int id, std::any parameter = {}) {
        if (_newState && *_newState == id) return;
        _newState = id;
        _stateParameter = std::move(parameter);
    }

    /// Advances one step: switches to a pending state (calling its OnStart), then calls the running state's
    /// OnUpdate; if either asked for a change, calls the running state's OnStop.
    void Update() {
        if (_newState) {
            const int id = *_newState;
            auto it = _stateDictionary.find(id);
            _newState.reset();
            if (it == _stateDictionary.end()) {
                LogUtil::Error("State {0} is not registered", id);
            } else {
                _currentState = it->second.get();
                _currentStateValue = id;
                _currentState->OnStart(_stateParameter);
            }
        }
        if (_currentState) _currentState->OnUpdate();
        if (_newState && _currentState) _currentState->OnStop();
    }

    /// Id of the running state.
    int GetState() const { return _currentStateValue; }
    /// The pending request, if any.
    std::optional<int> GetExpectedState() const { return _newState; }

    /// Tells every StateFinished listener that the running state finished with code.
    void ExitState(int code) {
        const StateFinishedEventArgs args{_currentStateValue, code};
        // Listeners may add or remove listeners; walk the ids present now.
        std::vector<int> ids;
        ids.reserve(_listeners.size());
        for (const auto& [listenerId, listener] : _listeners) ids.push_back(listenerId);
        for (int listenerId : ids) {
            auto it = _listeners.find(listenerId);
            if (it == _listeners.end()) continue;
            StateFinishedListener listener = it->second;
            listener(*this, args);
        }
    }

    /// Adds a StateFinished listener; returns its id for RemoveStateFinishedListener.
    int AddStateFinishedListener(StateFinishedListener listener) {
        _listeners.emplace(_nextListenerId, std::move(listener));
        return _nextListenerId++;
    }
    void RemoveStateFinishedListener(int id) { _listeners.erase(id); }

    TContext Context;

private:
    std::map<int, std::unique_ptr<IState>> _stateDictionary;
    int _currentStateValue = NEUTRAL_STATE_ID;
    std::optional<int> _newState;
    IState* _currentState = nullptr;
    std::any _stateParameter;
    std::map<int, StateFinishedListener> _listeners;
    int _nextListenerId = 1;
};

}  // namespace brindlemark
