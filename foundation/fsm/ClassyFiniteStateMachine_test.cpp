/*
 * Drives two small machines through the signal rules and the life of update routines. The load
 * machine's states write each enter and exit to a shared journal, which makes the order of nested
 * transitions visible. The phase machine's states count frames instead, which shows whose routine
 * is running. A machine enters its initial state while it is being constructed, so hooks on the
 * state objects have to be set before that.
 */
#include "foundation/fsm/ClassyFiniteStateMachine.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"
#include "tests/support/EngineFixture.h"

namespace foundation {
namespace {

// Unmapped is left out of the fixture's state map, which makes it a target without an object.
enum class LoadState { Idle = 0, Loading = 1, Failed = 2, Unmapped = 3 };
enum class LoadSignal { Load = 0, Fail = 1, ForceIdle = 2, Expire = 3 };

using Journal = std::vector<std::string>;

// Keeps a reference to the journal, so the journal must outlive every call to the state. The enter
// line is written before the hook runs; a transition started by the hook therefore appears after
// it.
class JournalState : public ClassyFiniteState<LoadState, LoadSignal> {
public:
    JournalState(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}

    void OnEnter() override {
        _journal.push_back(_name + " enter");
        if (onEnter) {
            onEnter(*this);
        }
    }
    void OnExit() override { _journal.push_back(_name + " exit"); }
    // Opens the protected SendSignal to the tests, so a signal can take the path through the
    // sender wired by the machine.
    void Send(LoadSignal signal) { SendSignal(signal); }

    std::function<void(JournalState&)> onEnter;

private:
    std::string _name;
    Journal& _journal;
};

class LoadMachine : public ClassyFiniteStateMachine<LoadState, LoadSignal> {
public:
    LoadMachine(LoadState initial, StateMap states) : ClassyFiniteStateMachine(initial, std::move(states)) {}

protected:
    // The table is returned by reference and has to outlive the call, hence the static. Loading
    // has a ForceIdle row leading to Failed on purpose: it conflicts with the any-state row and
    // shows which table is asked first.
    const TransitionTable& Transitions() const override {
        static const TransitionTable table{
            {{LoadState::Idle, LoadSignal::Load}, LoadState::Loading},
            {{LoadState::Loading, LoadSignal::Fail}, LoadState::Failed},
            {{LoadState::Loading, LoadSignal::ForceIdle}, LoadState::Failed},
            {{LoadState::Loading, LoadSignal::Expire}, LoadState::Unmapped},
        };
        return table;
    }
    const AnyStateTable& AnyStateTransitions() const override {
        static const AnyStateTable table{{LoadSignal::ForceIdle, LoadState::Idle}};
        return table;
    }
};

struct Fixture {
    // Declared before the states because they are given a reference to it; members are built in
    // this order and destroyed in reverse.
    Journal journal;
    std::shared_ptr<JournalState> idle = std::make_shared<JournalState>("Idle", journal);
    std::shared_ptr<JournalState> loading = std::make_shared<JournalState>("Loading", journal);
    std::shared_ptr<JournalState> failed = std::make_shared<JournalState>("Failed", journal);

    LoadMachine::StateMap States() {
        return {{LoadState::Idle, idle}, {LoadState::Loading, loading}, {LoadState::Failed, failed}};
    }
};

TEST(ClassyFiniteStateMachine, PerStateAndAnyStateTransitions) {
    Fixture f;
    LoadMachine machine(LoadState::Idle, f.States());
    EXPECT_EQ(machine.CurrentState(), LoadState::Idle);

    f.idle->Send(LoadSignal::Load);
    EXPECT_EQ(machine.CurrentState(), LoadState::Loading);

    f.journal.clear();
    machine.ProcessSignal(LoadSignal::Load);  // no (Loading, Load) row: dropped
    EXPECT_EQ(machine.CurrentState(), LoadState::Loading);
    EXPECT_TRUE(f.journal.empty());

    machine.ProcessSignal(LoadSignal::ForceIdle);  // the any-state row beats (Loading, ForceIdle)
    EXPECT_EQ(machine.CurrentState(), LoadState::Idle);

    f.journal.clear();
    machine.ProcessSignal(LoadSignal::ForceIdle);  // re-entry of the current state
    EXPECT_EQ(f.journal, (Journal{"Idle exit", "Idle enter"}));
}

TEST(ClassyFiniteStateMachine, SignalFromOnEnterIsHandledAtOnce) {
    Fixture f;
    // The current state is already Loading when its OnEnter runs, so Fail matches the (Loading,
    // Fail) row. That whole transition finishes inside the hook, before the outer ProcessSignal
    // returns.
    f.loading->onEnter = [](JournalState& self) { self.Send(LoadSignal::Fail); };
    LoadMachine machine(LoadState::Idle, f.States());

    machine.ProcessSignal(LoadSignal::Load);

    EXPECT_EQ(f.journal, (Journal{"Idle enter", "Idle exit", "Loading enter", "Loading exit", "Failed enter"}));
    EXPECT_EQ(machine.CurrentState(), LoadState::Failed);
}

TEST(ClassyFiniteStateMachine, TargetsWithoutStateObjectsAreIgnored) {
    Fixture f;
    LoadMachine machine(LoadState::Idle, f.States());
    machine.ProcessSignal(LoadSignal::Load);
    f.journal.clear();

    // The table has a row for this signal, so it passes the first check. The missing object is
    // noticed before OnExit is called, which is why the journal stays empty.
    machine.ProcessSignal(LoadSignal::Expire);  // (Loading, Expire) -> Unmapped, which has no object
    EXPECT_EQ(machine.CurrentState(), LoadState::Loading);
    EXPECT_TRUE(f.journal.empty());

    // The constructor finds no object to enter and leaves the current state empty. Even ForceIdle,
    // which is in the any-state table, cannot start the machine afterwards, because reachability
    // is refused while there is no current state.
    LoadMachine empty(LoadState::Unmapped, f.States());
    EXPECT_FALSE(empty.CurrentState().has_value());
    for (LoadSignal s : {LoadSignal::Load, LoadSignal::Fail, LoadSignal::ForceIdle, LoadSignal::Expire}) {
        EXPECT_FALSE(empty.CanReachNextState(s));
    }
    empty.ProcessSignal(LoadSignal::ForceIdle);
    EXPECT_FALSE(empty.CurrentState().has_value());
}

TEST(ClassyFiniteStateMachine, SignalsBeforeTheMachineIsBuiltOrAfterItIsGoneGoNowhere) {
    Fixture f;
    // This hook fires inside the base constructor, when the tables are still pure virtual. The
    // machine must drop the signal before it reads them, so Idle stays current although (Idle,
    // Load) has a row.
    f.idle->onEnter = [](JournalState& self) { self.Send(LoadSignal::Load); };
    engine::LogCapture log;
    {
        LoadMachine machine(LoadState::Idle, f.States());
        EXPECT_EQ(machine.CurrentState(), LoadState::Idle);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Dropped signal"), 1);
    }
    f.journal.clear();
    // The fixture still owns the state, and the state still holds its sender. The machine's
    // liveness token has expired with it, so the sender returns without touching the machine.
    f.idle->Send(LoadSignal::Load);
    EXPECT_TRUE(f.journal.empty());
}

TEST(ClassyFiniteStateMachine, StateTransitionHash) {
    using Key = LoadMachine::StateTransition;
    EXPECT_EQ(Key(LoadState::Idle, LoadSignal::Load).GetHashCode(), 17);
    // Failed is 2 and Expire is 3, so the sum is 5 and 5 * 31 + 17 = 172.
    EXPECT_EQ(Key(LoadState::Failed, LoadSignal::Expire).GetHashCode(), 172);
    EXPECT_EQ(Key(LoadState::Failed, LoadSignal::Expire), Key(LoadState::Failed, LoadSignal::Expire));
    // Equality has to compare both members, since the hash sees just their sum: (Unmapped,
    // ForceIdle) is 3 + 2 and also hashes to 172.
    EXPECT_FALSE(Key(LoadState::Failed, LoadSignal::Expire) == Key(LoadState::Unmapped, LoadSignal::Expire));

    // The two values add up to 2^32 - 2, which reads as -2 in 32 bits, and -2 * 31 + 17 = -45.
    enum class Big : std::int32_t { Max = 0x7FFFFFFF };
    using BigKey = ClassyFiniteStateMachine<Big, Big>::StateTransition;
    // (2^31 - 1) * 2 * 31 + 17 wraps around in 32 bits.
    EXPECT_EQ(BigKey(Big::Max, Big::Max).GetHashCode(), -45);
}

enum class Phase { Waiting = 0, Running = 1 };
enum class Cue { Go = 0, Halt = 1 };

// Counts after each wait, so nothing is counted until a frame has passed. The loop has no end of
// its own and must be stopped from outside; `frames` has to stay valid until then.
engine::Task<void> CountFrames(int* frames) {
    while (true) {
        co_await engine::NextFrame();
        ++*frames;
    }
}

class CountingState : public ClassyFiniteState<Phase, Cue> {
public:
    int frames = 0;
    void OnEnter() override {}
    void OnExit() override {}
    // The routine writes into this object. The machine's keeper routine holds a shared pointer to
    // the state, which keeps the counter alive while it runs.
    engine::Task<void> OnUpdate() override { return CountFrames(&frames); }
};

class PhaseMachine : public ClassyFiniteStateMachine<Phase, Cue> {
public:
    PhaseMachine(StateMap states, engine::Ref<engine::Component> runner)
        : ClassyFiniteStateMachine(Phase::Waiting, std::move(states), std::move(runner)) {}

protected:
    const TransitionTable& Transitions() const override {
        static const TransitionTable table{{{Phase::Waiting, Cue::Go}, Phase::Running},
                                           {{Phase::Running, Cue::Halt}, Phase::Waiting}};
        return table;
    }
    const AnyStateTable& AnyStateTransitions() const override {
        static const AnyStateTable none;
        return none;
    }
};

class Runner : public engine::Component {};

class ClassyFiniteStateMachineRoutines : public testsupport::EngineTest {
protected:
    std::shared_ptr<CountingState> waiting = std::make_shared<CountingState>();
    std::shared_ptr<CountingState> running = std::make_shared<CountingState>();
    PhaseMachine::StateMap States() { return {{Phase::Waiting, waiting}, {Phase::Running, running}}; }
};

TEST_F(ClassyFiniteStateMachineRoutines, CurrentStateRoutineRunsUntilTheStateIsLeft) {
    engine::SceneObject& object = engine::SceneObject::Create("runner");
    Runner& runner = object.AddComponent<Runner>();
    // Construction enters Waiting and starts its routine, so both of the next two frames are
    // counted.
    PhaseMachine machine(States(), &runner);
    Step(2);
    EXPECT_EQ(waiting->frames, 2);

    // The old routine is stopped before the new one starts: waiting stays at 2 while running
    // begins from 0.
    machine.ProcessSignal(Cue::Go);
    Step(3);
    EXPECT_EQ(waiting->frames, 2);
    EXPECT_EQ(running->frames, 3);

    // Ending the keeper routine destroys its guard object, which in turn stops the separate set
    // that holds the counting loop.
    object.SetActive(false);  // the runner stops its routines
    Step(2);
    EXPECT_EQ(running->frames, 3);
}

TEST_F(ClassyFiniteStateMachineRoutines, NoRunnerNoRoutine) {
    // Transitions work as usual without a runner; only the start of the update routine is skipped.
    PhaseMachine machine(States(), nullptr);
    machine.ProcessSignal(Cue::Go);
    Step(2);
    EXPECT_EQ(waiting->frames, 0);
    EXPECT_EQ(running->frames, 0);
}

TEST_F(ClassyFiniteStateMachineRoutines, DefaultRoutineEndsAtOnce) {
    // Leaves OnUpdate alone to get the default routine. The private overrides can still be called,
    // because the machine calls them through the base class, where they are public.
    class Plain : public ClassyFiniteState<Phase, Cue> {
        void OnEnter() override {}
        void OnExit() override {}
    };
    Runner& runner = engine::SceneObject::Create("runner").AddComponent<Runner>();
    PhaseMachine machine({{Phase::Waiting, std::make_shared<Plain>()}}, &runner);
    Step(1);
    // The keeper waits until its inner set is empty. The default routine leaves nothing there, so
    // after one step the keeper has ended as well and the runner holds no routine.
    EXPECT_EQ(runner.RoutineCount(), 0U);
}

}  // namespace
}  // namespace foundation
