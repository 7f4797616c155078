/*
 * Drives a small state machine through scripted requests and compares a text trace of what its
 * states did. SetState only leaves a request and Update carries it out, so each case is a sequence
 * of the two. The states write to a trace in the shared context, where one-shot fields also make a
 * state request another from inside its own callbacks. Further tests cover the pending request,
 * the finished listeners and the default data of a character context.
 */
#include "foundation/util/state_machine.hpp"

#include "foundation/util/character_context_base.hpp"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

// The context records what states did; a state can be told to request another state from OnStart or OnUpdate.
struct Context {
    std::string trace;
    int requestOnStart = 0;   // 0: none
    int requestOnUpdate = 0;  // 0: none
};
using Machine = StateMachine<Context*>;

template <int ID>
class Recording : public BaseState<Context*> {
public:
    using BaseState::BaseState;
    void OnStart(const std::any& parameter) override {
        Context()->trace += "start" + std::to_string(ID);
        // The pointer form of any_cast gives null for an empty parameter instead of throwing, so a
        // state started without one writes no brackets.
        if (const int* p = std::any_cast<int>(&parameter)) Context()->trace += "(" + std::to_string(*p) + ")";
        Context()->trace += " ";
        // The exchange clears the wish before SetState, so a state that starts again later does
        // not ask twice.
        if (int next = std::exchange(Context()->requestOnStart, 0)) _stateMachine->SetState(next);
    }
    void OnUpdate() override {
        Context()->trace += "update" + std::to_string(ID) + " ";
        if (int next = std::exchange(Context()->requestOnUpdate, 0)) _stateMachine->SetState(next);
    }
    void OnStop() override { Context()->trace += "stop" + std::to_string(ID) + " "; }
};

struct Fixture {
    Context context;
    // Keeps the address of context, which is declared first and therefore is built before the
    // machine and destroyed after it.
    Machine machine{&context};
    Fixture() {
        machine.Register<Recording<1>>(1);
        machine.Register<Recording<2>>(2);
    }
};

TEST(StateMachineTest, RequestRules) {
    struct Case {
        const char* name;
        void (*run)(Fixture&);
        const char* trace;
        int state;
    };
    const Case cases[] = {
        {"nothing requested: the neutral state runs", [](Fixture& f) { f.machine.Update(); }, "",
         Machine::NEUTRAL_STATE_ID},
        {"a request before the first update starts directly",
         [](Fixture& f) {
             f.machine.SetState(1, 10);
             f.machine.Update();
         },
         "start1(10) update1 ", 1},
        {"a change requested in OnUpdate stops the state in that update, starts the next one after",
         [](Fixture& f) {
             f.machine.SetState(1);
             // State 1 starts, updates, asks for 2 and is stopped within the first Update; the bar
             // in the trace marks where that call ended.
             f.context.requestOnUpdate = 2;
             f.machine.Update();
             f.context.trace += "| ";
             f.machine.Update();
         },
         "start1 update1 stop1 | start2 update2 ", 2},
        {"a change requested in OnStart is kept and stops the state",
         [](Fixture& f) {
             f.machine.SetState(1);
             // The request does not cut state 1 short: the trace still shows its update and its
             // stop before state 2 starts.
             f.context.requestOnStart = 2;
             f.machine.Update();
             f.machine.Update();
         },
         "start1 update1 stop1 start2 update2 ", 2},
        {"a change requested from outside switches without OnStop",
         [](Fixture& f) {
             f.machine.SetState(1);
             f.machine.Update();
             // The trace has no stop1 here, so a state cannot count on OnStop for its cleanup when
             // a request from outside replaces it.
             f.machine.SetState(2);
             f.machine.Update();
         },
         "start1 update1 start2 update2 ", 2},
        {"two requests for different states: the second wins with its parameter",
         [](Fixture& f) {
             f.machine.SetState(1, 10);
             // State 1 was pending but never started, so neither it nor its 10 appears in the
             // trace.
             f.machine.SetState(2, 20);
             f.machine.Update();
         },
         "start2(20) update2 ", 2},
        {"two requests for the same state: the first parameter stays",
         [](Fixture& f) {
             f.machine.SetState(1, 10);
             // Repeating a pending request does not refresh its parameter: 10 is used and 11 is
             // dropped.
             f.machine.SetState(1, 11);
             f.machine.Update();
         },
         "start1(10) update1 ", 1},
        {"requesting the running state restarts it",
         [](Fixture& f) {
             f.machine.SetState(1);
             f.machine.Update();
             f.machine.SetState(1, 5);
             f.machine.Update();
         },
         "start1 update1 start1(5) update1 ", 1},
        {"an unregistered state is refused and the running one goes on",
         [](Fixture& f) {
             f.machine.SetState(1);
             f.machine.Update();
             f.machine.SetState(7);
             f.machine.Update();
         },
         "start1 update1 update1 ", 1},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the trace and any pending request from reaching the
        // next one.
        Fixture f;
        c.run(f);
        EXPECT_EQ(f.context.trace, c.trace) << c.name;
        EXPECT_EQ(f.machine.GetState(), c.state) << c.name;
        EXPECT_FALSE(f.machine.GetExpectedState().has_value()) << c.name;
    }
}

TEST(StateMachineTest, ExpectedStateShowsThePendingRequest) {
    Fixture f;
    f.machine.SetState(2);
    EXPECT_EQ(f.machine.GetExpectedState(), 2);
    EXPECT_EQ(f.machine.GetState(), Machine::NEUTRAL_STATE_ID);
}

TEST(StateMachineTest, ExitStateReportsTheRunningStateToListeners) {
    Fixture f;
    f.machine.ExitState(3);  // no listener: nothing happens
    std::vector<StateFinishedEventArgs> seen;
    // The id is what removes the listener again; the lambda refers to locals, so it must not be
    // called after this test ends.
    const int id = f.machine.AddStateFinishedListener([&](Machine& m, const StateFinishedEventArgs& e) {
        EXPECT_EQ(&m, &f.machine);
        seen.push_back(e);
    });
    f.machine.SetState(2);
    f.machine.Update();
    f.machine.ExitState(4);
    f.machine.RemoveStateFinishedListener(id);
    // Sent after the removal, so code 5 must not show up: only the exit with code 4 is recorded,
    // together with the running state 2.
    f.machine.ExitState(5);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].StateId, 2);
    EXPECT_EQ(seen[0].Code, 4);
}

TEST(CharacterContextBaseTest, DataStartsDefault) {
    struct Data {
        int Steps = 3;
    };
    CharacterContextBase<Data> context(nullptr);
    EXPECT_EQ(context.Data.Steps, 3);
    EXPECT_EQ(context.CharacterView, nullptr);
}

}  // namespace
}  // namespace brindlemark
