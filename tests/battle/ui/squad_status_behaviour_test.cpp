/*
 * Checks the bar that floats above an enemy squad: its place, its armour and impact icons, the
 * effects it puts on members and its recharge bar. Two stages work together: one holds the
 * battle's clock, events and enemies, the other holds the bar and the small templates its icons
 * are made from. The fixture ties them by binding the battle's time into the template container
 * and giving the bar the battle's events. Tests add members first, call SetSquad, then send
 * messages naming the squad.
 */
#include "battle/ui/squad_status_behaviour.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/squad_controller.hpp"
#include "battle/battle_types.hpp"
#include "battle/ui/progressbar_recharge.hpp"
#include "engine/anim/anim_types.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/events/impact_state_change_event.hpp"
#include "foundation/events/progressbar_recharge_state_event.hpp"
#include "foundation/events/squad_destroyed_event.hpp"
#include "foundation/factories/object_factory.hpp"
#include "tests/support/battle_stage.hpp"
#include "tests/support/stage.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

// One template serves for every icon, as the tests tell icons apart by object name and not by
// picture.
constexpr const char* ICON =
    R"({ "name": "Icon", "components": [ { "type": "RectTransform" }, { "type": "SquadImpactIcon" } ],
  "children": [ { "name": "Picture", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] })";
// Starts inactive and empty, so a bar that is visible or filled in a test was made so by a
// message. "Fill" names the child whose image the component drives.
constexpr const char* BAR = R"({ "name": "Bar", "active": false,
  "components": [ { "type": "RectTransform" }, { "type": "ProgressbarRecharge", "Image": "Fill" } ],
  "children": [ { "name": "Fill", "components": [ { "type": "RectTransform" },
                                                    { "type": "Image", "Type": "Filled", "FillAmount": 0 } ] } ] })";
constexpr const char* AURA = R"({ "name": "Aura", "components": [ { "type": "SpriteRenderer" } ] })";

// The icon and effect names must match template files: "fire" is Prefabs/UI/Squad/fire.json and
// "Aura" is Prefabs/fx/Aura.json. An empty name asks for none.
ImpactModel impact(const std::string& icon, const std::string& fx = "") {
    ImpactModel model;
    model.Type = EImpactType::Heal;
    model.Icon = icon;
    model.FX = fx;
    return model;
}

// Templates from a small asset folder; the squad and its members in a battle stage that shares its clock.
class SquadStatusBehaviourTest : public ::testing::Test {
protected:
    SquadStatusBehaviourTest() : factory(templates.Services()) {
        // The clock is shared, so pausing battle.time also stops what the templates' objects do
        // with game time.
        templates.Container.BindInstance(battle.time).WithInterfaces<ITimeService>();
        templates.Container.BindInstance(factory);
        SquadServices services;
        services.Events = &battle.events;
        services.Time = &battle.time;
        squad = std::make_unique<SquadController>(services);
        brindle::GameObject& object = templates.Scene.CreateGameObject("Bar");
        brindle::GameObject& icons = templates.Scene.CreateGameObject("ArmorIcons", &object);
        brindle::GameObject& light = templates.Scene.CreateGameObject("ArmorLight", &icons);
        brindle::GameObject& heavy = templates.Scene.CreateGameObject("ArmorHeavy", &icons);
        // The bar gets its services here but no squad; each test calls SetSquad itself once the
        // members it needs are there.
        bar = &object.AddComponent<SquadStatusBehaviour>();
        bar->ArmorIcon_1 = light.GetRef();
        bar->ArmorIcon_2 = heavy.GetRef();
        bar->Inject(factory, battle.time, battle.events);
    }

    // Makes the enemy in the battle stage and adds it to the current squad, so members join in
    // call order, which the bar's height depends on.
    CharacterBehaviour& member(float x, float y, int armour = 0) {
        EnemyModel model;
        model.Kind = "Orc";
        model.Resistance.Weapon = armour;
        CharacterBehaviour& character = battle.enemy(model, {x, y, 0.0f});
        squad->Add(character.GetGameObject());
        return character;
    }
    std::vector<std::string> iconNames() const {
        std::vector<std::string> names;
        for (const brindle::GameObject* icon : bar->Icons()) names.push_back(icon->Name());
        return names;
    }
    std::vector<float> iconXs() const {
        std::vector<float> xs;
        for (const brindle::GameObject* icon : bar->Icons()) xs.push_back(icon->GetTransform().LocalPosition().x);
        return xs;
    }
    void send(EImpactState state, const ImpactModel& model) {
        battle.events.SendMessage(ImpactStateChangeEvent(state, squad.get(), model));
    }
    // Both scenes advance, the battle first so that its time has moved when the bar's scene reads
    // it. Destroyed objects are flushed once at the end, not after each frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            battle.tick();
            templates.Scene.Tick(0.02f);
        }
        templates.Scene.FlushDestroyed();
    }

    // Declared first so that it is destroyed last: the squad holds pointers to its events and
    // time.
    testing::BattleStage battle;
    testing::Stage templates{{{"Prefabs/UI/Squad/fire.json", ICON},
                              {"Prefabs/UI/Squad/poison.json", ICON},
                              {"Prefabs/UI/Squad/ice.json", ICON},
                              {"Prefabs/UI/Squad/ArmorLight.json", ICON},
                              {"Prefabs/UI/Squad/ProgressbarRecharge.json", BAR},
                              {"Prefabs/fx/Aura.json", AURA}},
                             [](brindle::TypeRegistry& r) {
                                 // The templates name their components as text, so these types
                                 // must be registered before a template can be built.
                                 brindle::registerAnimTypes(r);
                                 registerBattleTypes(r);
                             }};
    ObjectFactory factory;
    std::unique_ptr<SquadController> squad;
    SquadStatusBehaviour* bar = nullptr;
};

TEST_F(SquadStatusBehaviourTest, FloatsAboveTheSquadAndFollowsItWhileGameTimeRuns) {
    member(100, 150);
    CharacterBehaviour& last = member(200, 160);
    bar->SetSquad(*squad);
    // x is (100 + 200) / 2 = 150, and y is the last member's 160 plus 75.
    EXPECT_EQ(bar->GetTransform().Position(), (brindle::Vector3{150, 235, 0})) << "mean x, the last member's y";
    battle.time.SetActive(false);
    // Moved while time is stopped: the mean becomes (100 + 300) / 2 = 200, but the bar may take it
    // up only once time runs again.
    last.GetTransform().SetPosition({300, 160, 0});
    frames(1);
    EXPECT_EQ(bar->GetTransform().Position().x, 150.0f) << "still during a pause";
    battle.time.SetActive(true);
    frames(1);
    EXPECT_EQ(bar->GetTransform().Position().x, 200.0f);
}

TEST_F(SquadStatusBehaviourTest, OnlyArmourLevelsOneAndTwoShowAnIcon) {
    struct Case {
        int armour;
        std::vector<std::string> icons;
    };
    // Level 2's icon has no template here: nothing is shown for it either.
    const Case cases[] = {{0, {}}, {1, {"ArmorLight"}}, {2, {}}, {3, {}}};
    for (const Case& c : cases) {
        SquadServices services;
        services.Events = &battle.events;
        services.Time = &battle.time;
        // A new squad for each level, so members of earlier passes do not count towards the
        // armour.
        squad = std::make_unique<SquadController>(services);
        member(0, 0, c.armour);
        // The bar is reused, so the last pass's icon is removed and flushed before the next squad
        // is set.
        for (brindle::GameObject* icon : bar->Icons()) icon->Destroy();
        templates.Scene.FlushDestroyed();
        bar->SetSquad(*squad);
        EXPECT_EQ(iconNames(), c.icons) << "armour " << c.armour;
    }
}

TEST_F(SquadStatusBehaviourTest, IconsSitCentredTwentyEightApart) {
    member(0, 0);
    bar->SetSquad(*squad);
    // Icon i of n sits at (i - (n - 1) / 2) x 28: for two icons -14 and 14, for three -28, 0 and
    // 28.
    const std::vector<std::vector<float>> expected = {{0.0f}, {-14.0f, 14.0f}, {-28.0f, 0.0f, 28.0f}};
    const char* names[] = {"fire", "poison", "ice"};
    for (int n = 0; n < 3; ++n) {
        send(EImpactState::Start, impact(names[n]));
        EXPECT_EQ(iconXs(), expected[n]) << n + 1 << " icons";
    }
    // Taking out the middle icon closes the gap: the two that are left keep their order and are
    // centred again, without a frame in between.
    send(EImpactState::Finish, impact("poison"));
    EXPECT_EQ(iconNames(), (std::vector<std::string>{"fire", "ice"}));
    EXPECT_EQ(iconXs(), (std::vector<float>{-14.0f, 14.0f}));
}

TEST_F(SquadStatusBehaviourTest, AFinishRemovesEveryIconOfItsNameAndAnEmptyIconStillShowsItsEffect) {
    // Members in the bar's own scene, so that effects can be put on them; only their places matter.
    std::vector<brindle::GameObject*> members;
    // With an empty injector the bare CharacterBehaviour components are added without going
    // through the container.
    templates.Scene.SetComponentInjector({});
    for (float x : {0.0f, 30.0f}) {
        brindle::GameObject& object = templates.Scene.CreateGameObject("Member");
        object.GetTransform().SetPosition({x, 0.0f, 0.0f});
        object.AddComponent<CharacterBehaviour>();
        squad->Add(object);
        members.push_back(&object);
    }
    // Put back before the bar makes anything, because icons and effects built from templates do
    // need their services.
    templates.Scene.SetComponentInjector([this](brindle::Component& c) { templates.Container.InjectComponent(c); });
    bar->SetSquad(*squad);
    send(EImpactState::Start, impact("fire"));
    send(EImpactState::Start, impact("fire"));
    EXPECT_EQ(bar->Icons().size(), 2u);
    // Icons are matched by name, so one Finish clears both, however many Starts came before it.
    send(EImpactState::Finish, impact("fire"));
    EXPECT_TRUE(bar->Icons().empty());
    send(EImpactState::Start, impact("", "Aura"));
    EXPECT_TRUE(bar->Icons().empty());
    for (brindle::GameObject* member : members) {
        // The effect is looked up by name as a child of each member, so it has to be on both of
        // them and not just on the first.
        const brindle::Transform* aura = member->GetTransform().Find("Aura");
        ASSERT_NE(aura, nullptr);
        EXPECT_EQ(aura->LocalPosition().y, 10.0f) << "above the centre of a member without a collider";
    }
}

TEST_F(SquadStatusBehaviourTest, AnotherSquadsMessagesAreNotItsOwn) {
    member(0, 0);
    bar->SetSquad(*squad);
    SquadServices services;
    services.Events = &battle.events;
    services.Time = &battle.time;
    // Shares the event bus with the bar's squad, so its messages do reach the bar; only the squad
    // pointer in them tells the two apart.
    SquadController other(services);
    battle.events.SendMessage(ImpactStateChangeEvent(EImpactState::Start, &other, impact("fire")));
    battle.events.SendMessage(ProgressbarRechargeStateEvent(ERechargeState::Start, &other, 0.0f, 4.0f, 1.0f));
    EXPECT_TRUE(bar->Icons().empty());
    EXPECT_EQ(bar->Progressbar(), nullptr);
}

TEST_F(SquadStatusBehaviourTest, TheRechargeBarIsMadeByTheFirstMessageAndShownOnlyFromAStart) {
    member(0, 0);
    bar->SetSquad(*squad);
    // Any first message builds the bar, but a Continue without a Start before it leaves it hidden.
    battle.events.SendMessage(ProgressbarRechargeStateEvent(ERechargeState::Continue, squad.get()));
    ASSERT_NE(bar->Progressbar(), nullptr);
    EXPECT_FALSE(bar->Progressbar()->ActiveSelf());
    EXPECT_EQ(bar->Progressbar()->GetTransform().LocalPosition().y, 40.0f);
    // Begins at 1 of 4 seconds, so the fill is 1 / 4 = 0.25 at once, before any frame.
    battle.events.SendMessage(ProgressbarRechargeStateEvent(ERechargeState::Start, squad.get(), 1.0f, 4.0f, 1.0f));
    EXPECT_TRUE(bar->Progressbar()->ActiveSelf());
    auto* recharge = bar->Progressbar()->GetComponent<ProgressbarRecharge>();
    EXPECT_FLOAT_EQ(recharge->Fill(), 0.25f);
    // Fifty frames of 0.02 s are one second, which takes the fill to (1 + 1) / 4 = 0.5.
    frames(50);
    EXPECT_NEAR(recharge->Fill(), 0.5f, 0.01f);
    battle.events.SendMessage(ProgressbarRechargeStateEvent(ERechargeState::Pause, squad.get()));
    // The same second again during the pause must add nothing.
    frames(50);
    EXPECT_NEAR(recharge->Fill(), 0.5f, 0.01f);
    battle.events.SendMessage(ProgressbarRechargeStateEvent(ERechargeState::Finish, squad.get()));
    EXPECT_FALSE(bar->Progressbar()->ActiveSelf());
}

TEST_F(SquadStatusBehaviourTest, TheBarGoesWithItsSquad) {
    member(0, 0);
    bar->SetSquad(*squad);
    // The Ref is taken beforehand because the bar destroys its own object; after the flush the raw
    // bar pointer must not be used, while a Ref simply turns false.
    brindle::Ref<brindle::GameObject> object = bar->GetGameObject().GetRef();
    // Only the message is sent: the controller itself lives on in the fixture, so it is the event
    // that removes the bar.
    battle.events.SendMessage(SquadDestroyedEvent(squad.get(), nullptr));
    templates.Scene.FlushDestroyed();
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace brindlemark
