/*
 * Checks the dependency container: when bound objects are made, how they are found by type or
 * interface, and how they are ticked, disposed and wired together. The small services below append
 * their construction, ticks and disposal to a global journal, and the tests compare that journal
 * with an exact sequence. Bindings are declared first, Build makes the eager ones, and the rest
 * are made when first resolved or ticked.
 */
#include "engine/di/container.hpp"

#include "engine/core/log.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brindle {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Shared by the tests, so the fixture empties it before each one. Some tests also clear it midway
// to leave out construction entries.
std::vector<std::string> journal;

class IClock {
public:
    virtual ~IClock() = default;
    virtual int Now() = 0;
};

struct Camera {
    int id = 7;
};

// A service with a constructor dependency, ticked and disposed when bound with interfaces.
class Clock : public IClock, public ITickable, public IDisposable {
public:
    // The parameter has been moved from by the time the body runs, so the entry must read the
    // member through this->.
    explicit Clock(std::string name) : name(std::move(name)) { journal.push_back("new " + this->name); }
    // Lets Bind<Clock>() work without a factory, although the constructor needs an argument.
    static std::unique_ptr<Clock> Create(Container&) { return std::make_unique<Clock>("Clock"); }
    int Now() override { return ticks; }
    void Tick() override {
        ++ticks;
        journal.push_back("tick " + name);
    }
    void Dispose() override { journal.push_back("dispose " + name); }

    std::string name;
    int ticks = 0;
};

class Spawner : public ITickable, public IDisposable {
public:
    Spawner() { journal.push_back("new Spawner"); }
    void Tick() override { journal.push_back("tick Spawner"); }
    void Dispose() override { journal.push_back("dispose Spawner"); }
};

// Offers neither a default constructor nor Create, so it can be made only through FromFactory. One
// of the fault cases depends on that.
class Grid : public IDisposable {
public:
    explicit Grid(IClock& clock) : clock(clock) { journal.push_back("new Grid"); }
    void Dispose() override { journal.push_back("dispose Grid"); }
    IClock& clock;
};

// Throws on each tick, to show that one failing service does not stop the others.
class Broken : public ITickable {
public:
    void Tick() override { throw std::runtime_error("out of range"); }
};

// Inject methods may depend on each other in a circle.
class Left;
class Right;
class Left : public IInjectable {
public:
    void Inject(Container& c) override { right = &c.Resolve<Right>(); }
    Right* right = nullptr;
};
class Right : public IInjectable {
public:
    void Inject(Container& c) override { left = &c.Resolve<Left>(); }
    Left* left = nullptr;
};

// Constructors may not.
class Egg;
class Hen {
public:
    // Only declared here, because the body resolves Egg, which is not complete yet.
    static std::unique_ptr<Hen> Create(Container& c);
};
class Egg {
public:
    static std::unique_ptr<Egg> Create(Container& c) {
        // Hen and Egg each resolve the other before constructing themselves, so neither can ever
        // be finished.
        c.Resolve<Hen>();
        return std::make_unique<Egg>();
    }
};
std::unique_ptr<Hen> Hen::Create(Container& c) {
    c.Resolve<Egg>();
    return std::make_unique<Hen>();
}

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        // Several tests provoke logged errors on purpose; TearDown turns the console back on for
        // whatever runs next.
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override { Log::SetConsoleEnabled(true); }
};

TEST_F(ContainerTest, BindingsAreListedInOrderWithTheirKinds) {
    Camera camera;
    Container c;
    c.BindInstance(camera);
    c.Bind<Clock>().WithInterfaces<IClock>();
    c.Bind<Spawner>().WithInterfaces().NonLazy();
    c.Bind<Grid>().FromFactory([](Container& c) { return std::make_unique<Grid>(c.Resolve<IClock>()); });
    c.Build();

    using K = BindingKind;
    const std::string ns = "brindle::(anonymous namespace)::";
    // The last flag is true for what exists after Build, the given Camera and the eager Spawner,
    // and false for the lazy Clock and Grid. Listing the bindings must therefore not create
    // anything.
    const std::vector<BindingInfo> expected = {
        {ns + "Camera", K::Instance, false, {}, false, false, false, true},
        {ns + "Clock", K::Single, true, {ns + "IClock"}, false, true, true, false},
        {ns + "Spawner", K::Single, true, {}, true, true, true, true},
        {ns + "Grid", K::Single, false, {}, false, false, false, false},  // self only: not disposed
    };
    EXPECT_EQ(c.Bindings(), expected);
    // A bound instance is handed out itself, not as a copy.
    EXPECT_EQ(&c.Resolve<Camera>(), &camera);
}

TEST_F(ContainerTest, LazySinglesAreMadeOnFirstNeedAndEagerOnesAtBuildInBindingOrder) {
    Container c;
    c.Bind<Clock>().WithInterfaces<IClock>();
    c.Bind<Grid>().FromFactory([](Container& c) { return std::make_unique<Grid>(c.Resolve<IClock>()); }).NonLazy();
    c.Bind<Spawner>().NonLazy();
    EXPECT_TRUE(journal.empty());

    c.Build();
    // Clock is lazy, but the eager Grid needs it, so it is made on the way and appears first.
    EXPECT_THAT(journal, ElementsAre("new Clock", "new Grid", "new Spawner"));

    Grid& grid = c.Resolve<Grid>();
    EXPECT_EQ(&grid.clock, &c.Resolve<IClock>());
    // The class and its interface lead to one object. The cast is needed to compare both as IClock
    // pointers.
    EXPECT_EQ(static_cast<IClock*>(&c.Resolve<Clock>()), &c.Resolve<IClock>());
    EXPECT_EQ(journal.size(), 3u);  // nothing made twice
}

TEST_F(ContainerTest, AnEagerBindingAddedAfterBuildIsMadeAtOnce) {
    Container c;
    c.Build();
    // Build has already passed, so the binding itself must trigger creation.
    c.Bind<Spawner>().NonLazy();
    EXPECT_THAT(journal, ElementsAre("new Spawner"));
}

TEST_F(ContainerTest, OnlyBindingsWithInterfacesAreTickedInBindingOrder) {
    Container c;
    c.Bind<Spawner>().WithInterfaces();
    c.Bind<Clock>().FromFactory([](Container&) { return std::make_unique<Clock>("Late"); }).WithInterfaces();
    c.Build();
    EXPECT_TRUE(journal.empty());  // ticked lazies wait for their first tick

    c.Tick();
    c.Tick();
    // Each service is made right before its own first tick, not all of them up front, and later
    // rounds only tick.
    EXPECT_THAT(journal,
                ElementsAre("new Spawner", "tick Spawner", "new Late", "tick Late", "tick Spawner", "tick Late"));

    // Spawner implements ITickable, yet without WithInterfaces the container does not tick it.
    Container selfOnly;
    selfOnly.Bind<Spawner>().NonLazy();
    selfOnly.Build();
    journal.clear();
    selfOnly.Tick();
    EXPECT_TRUE(journal.empty());
}

TEST_F(ContainerTest, AFailingTickIsLoggedAndTheOthersStillTick) {
    LogCapture log;
    Container c;
    c.Bind<Broken>().WithInterfaces();
    c.Bind<Spawner>().WithInterfaces();
    c.Bind<Clock>()
        .FromFactory([](Container&) -> std::unique_ptr<Clock> { throw std::runtime_error("no clock today"); })
        .WithInterfaces();
    c.Tick();
    c.Tick();
    EXPECT_THAT(journal, ElementsAre("new Spawner", "tick Spawner", "tick Spawner"));
    // A tick that throws leaves the service in the list, so two rounds log two failures. The
    // factory that throws is logged once in the same two rounds.
    EXPECT_EQ(log.Count("Broken.Tick failed: out of range"), 2);
    EXPECT_EQ(log.Count("Cannot create ticked brindle::(anonymous namespace)::Clock: no clock today"), 1);
}

TEST_F(ContainerTest, DisposalRunsOnceInReverseCreationOrderAndStopsTicks) {
    Container c;
    c.Bind<Spawner>().WithInterfaces();
    c.Bind<Clock>().WithInterfaces<IClock>();
    c.Bind<Grid>()
        .FromFactory([](Container& c) { return std::make_unique<Grid>(c.Resolve<IClock>()); })
        .WithInterfaces();
    c.Build();
    c.Resolve<Grid>();     // makes Clock, then Grid
    c.Resolve<Spawner>();  // made last, disposed first
    journal.clear();

    c.Dispose();
    c.Dispose();
    c.Tick();
    // Creation order was Clock, Grid, Spawner, unlike the binding order. Going backwards disposes
    // Grid before the Clock it refers to. The second Dispose and the later Tick add no entries.
    EXPECT_THAT(journal, ElementsAre("dispose Spawner", "dispose Grid", "dispose Clock"));
}

TEST_F(ContainerTest, NeverCreatedAndSelfOnlyBindingsAreNotDisposed) {
    {
        // The inner block ends the container's life before the journal is checked, so disposal by
        // the destructor is covered as well.
        Container c;
        c.Bind<Spawner>().WithInterfaces();  // never made
        c.Bind<Clock>().NonLazy();           // self only
        c.Build();
        journal.clear();
    }  // the destructor disposes
    EXPECT_TRUE(journal.empty());
}

TEST_F(ContainerTest, InjectMethodsRunAfterConstructionAndMayFormACircle) {
    Container c;
    c.Bind<Left>();
    c.Bind<Right>();
    Left& left = c.Resolve<Left>();
    ASSERT_NE(left.right, nullptr);
    // Left is already constructed and registered when its Inject asks for Right, so Right's Inject
    // receives that same Left and does not start a second one.
    EXPECT_EQ(left.right->left, &left);
}

// Each case gets a fresh container and must throw a ContainerError whose text contains the
// message. The missing dependency adds who needed it, and the cycle lists the path from the first
// type back to itself. Binding a type twice fails in Bind, while two providers of one interface
// are accepted until that interface is resolved.
TEST_F(ContainerTest, FaultsNameTheTypesInvolved) {
    struct Case {
        std::string what;
        std::function<void(Container&)> act;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"missing", [](Container& c) { c.Resolve<IClock>(); }, "No binding for brindle::(anonymous namespace)::IClock"},
        {"missing dependency",
         [](Container& c) {
             c.Bind<Grid>().FromFactory([](Container& c) { return std::make_unique<Grid>(c.Resolve<IClock>()); });
             c.Resolve<Grid>();
         },
         "No binding for brindle::(anonymous namespace)::IClock (needed by brindle::(anonymous namespace)::Grid)"},
        {"cycle",
         [](Container& c) {
             c.Bind<Hen>();
             c.Bind<Egg>();
             c.Resolve<Hen>();
         },
         "Dependency cycle: brindle::(anonymous namespace)::Hen -> brindle::(anonymous namespace)::Egg -> "
         "brindle::(anonymous namespace)::Hen"},
        {"twice",
         [](Container& c) {
             c.Bind<Spawner>();
             c.Bind<Spawner>();
         },
         "brindle::(anonymous namespace)::Spawner is bound twice"},
        {"ambiguous",
         [](Container& c) {
             c.Bind<Clock>().WithInterfaces<IClock>();
             struct Other : IClock {
                 int Now() override { return 0; }
             };
             c.Bind<Other>().WithInterfaces<IClock>();
             c.Resolve<IClock>();
         },
         "More than one binding for brindle::(anonymous namespace)::IClock"},
        {"no constructor",
         [](Container& c) {
             c.Bind<Grid>();
             c.Resolve<Grid>();
         },
         "No way to create brindle::(anonymous namespace)::Grid"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Container c;
        try {
            test.act(c);
            // Reached only if the case did not throw; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ContainerError& error) {
            EXPECT_THAT(error.what(), HasSubstr(test.message));
        }
    }
}

TEST_F(ContainerTest, AFailedCreationCanBeRetriedOnceItsDependencyIsBound) {
    Container c;
    c.Bind<Grid>().FromFactory([](Container& c) { return std::make_unique<Grid>(c.Resolve<IClock>()); });
    // The failed attempt must not leave Grid marked as made or in progress, or the second Resolve
    // below could not succeed.
    EXPECT_THROW(c.Resolve<Grid>(), ContainerError);
    c.Bind<Clock>().WithInterfaces<IClock>();
    EXPECT_EQ(&c.Resolve<Grid>().clock, &c.Resolve<IClock>());
}

TEST_F(ContainerTest, OptionalAndManyLookups) {
    Container c;
    // The optional lookup gives null for an unbound type, where Resolve would throw.
    EXPECT_EQ(c.TryResolve<Spawner>(), nullptr);
    EXPECT_FALSE(c.HasBinding<IClock>());
    c.Bind<Clock>().WithInterfaces<IClock>();
    c.Bind<Spawner>();
    struct Other : IClock {
        int Now() override { return 5; }
    };
    c.Bind<Other>().WithInterfaces<IClock>();
    // Results come in binding order, Clock before Other. Resolving IClock singly would be
    // ambiguous here.
    const auto clocks = c.ResolveAll<IClock>();
    ASSERT_EQ(clocks.size(), 2u);
    EXPECT_EQ(clocks[0], static_cast<IClock*>(&c.Resolve<Clock>()));
    EXPECT_EQ(clocks[1]->Now(), 5);
    EXPECT_NE(c.TryResolve<Spawner>(), nullptr);
}

TEST_F(ContainerTest, ASceneContainerFallsBackToItsParent) {
    Camera camera;
    Container engine;
    engine.BindInstance(camera);
    engine.Bind<Clock>().WithInterfaces<IClock>();
    // The child keeps a pointer to its parent, so the parent is declared first and destroyed last.
    Container scene(&engine);
    scene.Bind<Grid>()
        .FromFactory([](Container& c) { return std::make_unique<Grid>(c.Resolve<IClock>()); })
        .WithInterfaces();
    scene.Bind<Spawner>().WithInterfaces();

    EXPECT_EQ(&scene.Resolve<Camera>(), &camera);
    // The factory receives the scene container, finds no IClock there and gets the one owned by
    // the engine.
    EXPECT_EQ(&scene.Resolve<Grid>().clock, &engine.Resolve<IClock>());
    EXPECT_TRUE(scene.HasBinding<IClock>());
    // Lookups go from child to parent, never the other way.
    EXPECT_FALSE(engine.HasBinding<Grid>());
    // Only the scene's own Grid and Spawner are listed, not what the parent holds.
    EXPECT_EQ(scene.Bindings().size(), 2u);

    journal.clear();
    scene.Tick();  // the parent's ticks are its own
    scene.Dispose();
    // The engine's Clock is neither ticked nor disposed by the scene, so it can outlive many
    // scenes. Grid was made before Spawner and is disposed after it.
    EXPECT_THAT(journal, ElementsAre("new Spawner", "tick Spawner", "dispose Spawner", "dispose Grid"));
}

}  // namespace
}  // namespace brindle
