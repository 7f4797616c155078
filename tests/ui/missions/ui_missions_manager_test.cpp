/*
 * Tests the mission map from the outside: a test sets what the backend offers, opens the map with
 * clicks and reads back its icons, grid, texts and stored places. The fixture builds the map's
 * objects in code, binds them to services with a fake backend, a recording battle starter and a
 * clock set by hand, and only then brings the map to life. MapClicked is a toggle, so the number
 * of clicks matters. An answer is kept between visits, so SetMissionsData(std::nullopt) must come
 * before a click that should ask the backend again.
 */
#include "ui/missions/ui_missions_manager.hpp"

#include "battle/i_battle_starter.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/ui_menu_closed_event.hpp"
#include "foundation/factories/external_template_factory.hpp"
#include "foundation/factories/sprite_cache.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/models/model_json.hpp"
#include "foundation/services/i_camera_control.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "progression/tutorial/i_attribution_reporter.hpp"
#include "progression/tutorial/i_tutorial_host.hpp"
#include "progression/tutorial/tutorial_service.hpp"
#include "tests/support/analytics_harness.hpp"
#include "tests/support/fake_backend_client.hpp"
#include "tests/support/stage.hpp"
#include "ui/ui_types.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

// Keeps the tutorial out of these tests: it is not allowed, and there is neither an object nor a
// script to run.
class NoTutorial : public ITutorialHost {
public:
    bool TutorialAllowed() const override { return false; }
    brindle::GameObject* CreateTutorialObject() override { return nullptr; }
    std::optional<TutorialModel> LoadScript() override { return std::nullopt; }
};

// The tutorial service needs a reporter to be built; this one drops the events, which no test here
// reads.
class NoAttribution : public IAttributionReporter {
public:
    void TrackEvent(const std::string&) override {}
};

// Keeps the ids in the order of the starts instead of running a battle, so a test can check both
// that a battle began and for which mission.
class RecordingStarter : public IBattleStarter {
public:
    void StartBattle(const Mission& mission) override { started.push_back(mission.Id); }
    std::vector<int> started;
};

// Only the id and the type vary between the tests; the type decides the icon, the number of stars
// and which battle limit applies.
Mission mission(int id, const std::string& type) {
    Mission m;
    m.Id = id;
    m.Type = type;
    m.Level = 2;
    m.Waves = {Wave{}, Wave{}};
    m.Rewards = {{"Money", 60}, {"Food", 0}};
    return m;
}

// The map in code at 960 x 540 canvas units (cells of 96 x 54) with the game's icon sprites and English texts.
class UIMissionsManagerTest : public ::testing::Test, protected testing::AnalyticsHarness {
protected:
    // Members are built in the order of their declaration, not of this list: host, backend and
    // attribution stand before tutorial in the class, so they exist when it is given them. The
    // harness base is built before all members.
    UIMissionsManagerTest()
        : stage(testing::Stage::WithGameAssets([](brindle::TypeRegistry& r) { registerUiTypes(r); })),
          bus(stage->Events),
          texts(stage->Assets()),
          localization(texts),
          sprites(stage->Assets()),
          templates(stage->Services()),
          tutorial(bus, host, adapter, backend, preferences, attribution) {
        localization.LoadLocalization("en");
        brindle::GameObject& canvas = stage->Scene.CreateGameObject("Canvas");
        uiFactory = std::make_unique<UiFactory>(stage->Services(), &canvas);
        screens = std::make_unique<UiService>(bus, clock, *uiFactory);
        // The map's countdown follows this clock and not the delta given to Tick, so one tick
        // takes a whole second off it: 60 ticks bring 02:05 down to 01:05.
        clock.SetFrame(1.0f);
        // Each request is counted, then answered inside the call with the current value of
        // offered, or held in pending for the test to answer later. The callback takes the error
        // first and the data second.
        backend.OnGetMissions = [this](IBackendClient::Callback<std::optional<MissionsData>> answer) {
            ++requests;
            if (deferAnswers) {
                pending.push_back(answer);
            } else {
                answer(std::nullopt, offered);
            }
        };

        // The root stays under construction while the fields below are filled and the container is
        // built, so the map does not come to life half wired.
        brindle::GameObject& root = stage->Scene.CreateUnderConstruction("Map", nullptr);
        root.AddComponent<brindle::RectTransform>().SizeDelta = {960, 540};
        map = &root.AddComponent<UIMissionsManager>();
        brindle::GameObject& panel = stage->Scene.CreateGameObject("MapPanel", &root);
        // The panel is the single entry of SceneObjects and starts inactive, which is the state of
        // a closed map.
        panel.SetActive(false);
        brindle::GameObject& icons = stage->Scene.CreateGameObject("Icons", &panel);
        // The model for the icons. The tests search an icon's children for "stars" and
        // "HorizontalLayout/Text", so these names and their nesting must stay as they are.
        brindle::GameObject& prototype = element("Prototype", root);
        prototype.AddComponent<brindle::Image>();
        prototype.AddComponent<brindle::Button>();
        brindle::GameObject& stars = stage->Scene.CreateGameObject("stars", &prototype);
        for (int i = 0; i < 3; ++i) element("Star", stars).AddComponent<brindle::Image>();
        brindle::GameObject& layout = stage->Scene.CreateGameObject("HorizontalLayout", &prototype);
        element("Text", layout).AddComponent<brindle::Text>();
        brindle::GameObject& window = stage->Scene.CreateGameObject("InfoWindow", &root);
        // The loop goes over the addresses of the fields, so each gets a text object of its own. A
        // new text field of the map has to be added to this list, or it stays unassigned in the
        // tests.
        for (auto* field : {&map->MissionType, &map->MissionDescription, &map->ComplexityTitle, &map->Power,
                            &map->WavesTitle, &map->LevelTitle, &map->Level, &map->RewardTitle, &map->BattlesTitle,
                            &map->RestrictTop, &map->RestrictBot})
            *field = &element("Text", window).AddComponent<brindle::Text>();
        map->IconFace = &element("Face", window).AddComponent<brindle::Image>();
        map->StartButton = &element("Start", window).AddComponent<brindle::Image>();
        map->BackButton = &element("Back", panel).AddComponent<brindle::Image>();
        // The lists grow in step, so the reward images and the reward texts both have entries for
        // the indexes 0 to 2.
        for (int i = 0; i < 3; ++i) {
            map->Fractions.emplace_back(&element("Faction", window).AddComponent<brindle::Image>());
            map->RewardsImage.emplace_back(&element("Reward", window).AddComponent<brindle::Image>());
            map->RewardsText.emplace_back(&element("Count", window).AddComponent<brindle::Text>());
        }
        brindle::GameObject& faceStars = stage->Scene.CreateGameObject("IconStars", &window);
        for (int i = 0; i < 3; ++i) element("Star", faceStars).AddComponent<brindle::Image>();
        map->SceneObjects = {brindle::Ref<brindle::GameObject>(&panel)};
        map->ObjectsTransform = &icons;
        map->Object = &prototype;
        map->InfoWindow = &window;
        map->IconStars = &faceStars;

        // An explicit template argument binds the object under its interface, which is how the
        // fake backend and the recording starter take the places of the real ones.
        brindle::Container& c = stage->Container;
        c.BindInstance(sprites);
        c.BindInstance<IBackendClient>(backend);
        c.BindInstance(templates);
        c.BindInstance(models);
        c.BindInstance(localization);
        c.BindInstance<ITimeService>(clock);
        c.BindInstance<ICameraControl>(stage->Camera);
        c.BindInstance(tutorial);
        c.BindInstance(*screens);
        c.BindInstance(preferences);
        c.BindInstance<IBattleStarter>(starter);
        c.Build();
        // A tower with every place taken by a living defender: no hint.
        models.PlayerModel.Properties.MaxDefenders = 0;
        // Must follow both the field assignments and Build, since the map works with the bound
        // services from here on. The tick after it gives the map its first frame before a test
        // clicks.
        stage->Scene.BringToLife(root);
        stage->Scene.Tick(0.02f);
        // Counts the closings, so a test can tell that a visit ended with exactly one event.
        closed.Subscribe<UiMenuClosedEvent>([this](const UiMenuClosedEvent&) {
            ++menusClosed;
            return true;
        });
    }

    // Adds the RectTransform that a bare scene object is not given here; the UI component itself
    // is left to the caller.
    brindle::GameObject& element(const char* name, brindle::GameObject& parent) {
        brindle::GameObject& go = stage->Scene.CreateGameObject(name, &parent);
        go.AddComponent<brindle::RectTransform>();
        return go;
    }
    // One frame is one second of the map's countdown, because of the frame length set on the
    // clock.
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->Scene.Tick(0.02f);
    }
    // Gives null when the mission has no icon on the map. iconSprite, iconPlace and stars use the
    // result unchecked, so they need an id that is shown.
    brindle::GameObject* icon(int id) const {
        for (const UIMissionOnMap& entry : map->MissionsObjects())
            if (entry.Id == id) return entry.MissionObject.Get();
        return nullptr;
    }
    std::string iconSprite(int id) const { return icon(id)->GetComponent<brindle::Image>()->SpriteKey; }
    brindle::Vector2 iconPlace(int id) const { return icon(id)->GetTransform().LocalPosition().XY(); }
    // Reads the places back from the preferences rather than from the map, so it shows what the
    // next visit will find.
    std::vector<MissionPrefs> kept() const {
        return FromJsonText<std::vector<MissionPrefs>>(preferences.GetString(UIMissionsManager::MISSIONS_KEY));
    }
    // A cell holding 1 is free; cells with other values are not counted.
    int freeCells() const {
        int free = 0;
        for (const auto& column : map->MapGrid())
            for (int cell : column) free += cell == 1;
        return free;
    }
    // Gives all star images of the icon, hidden ones included, in the order of the children.
    // shownStars then counts those that are switched on.
    std::vector<const brindle::Image*> stars(int id) const {
        std::vector<const brindle::Image*> out;
        for (brindle::Transform* t : icon(id)->GetTransform().Children())
            if (t->GetGameObject().Name() == "stars")
                for (brindle::Transform* s : t->Children())
                    out.push_back(s->GetGameObject().GetComponent<brindle::Image>());
        return out;
    }
    static int shownStars(const std::vector<const brindle::Image*>& images) {
        int n = 0;
        for (const brindle::Image* image : images) n += image->GetGameObject().ActiveSelf();
        return n;
    }

    // Declared first and so destroyed last: bus refers to the stage's events, and the services
    // below are built from the stage.
    std::unique_ptr<testing::Stage> stage;
    EventService& bus;
    brindle::TextResources texts;
    LocalizationService localization;
    SpriteCache sprites;
    ExternalTemplateFactory templates;
    FakeBackendClient backend;
    NoTutorial host;
    NoAttribution attribution;
    TutorialService tutorial;
    RecordingStarter starter;
    std::unique_ptr<UiFactory> uiFactory;
    std::unique_ptr<UiService> screens;
    UIMissionsManager* map = nullptr;
    MissionsData offered;
    // Set before the click that sends the request, since the backend looks at it when it is asked.
    bool deferAnswers = false;
    int requests = 0;
    std::vector<IBackendClient::Callback<std::optional<MissionsData>>> pending;
    SubscriptionHolder closed{bus};
    int menusClosed = 0;
};

// A kept place is used again for its mission, the others get free cells around it, and a second
// visit finds all three icons where they were.
TEST_F(UIMissionsManagerTest, IconsTakeFreeCellsAndKeepTheirPlacesBetweenVisits) {
    map->MapClicked();
    EXPECT_TRUE(map->Opened());
    // The grid has 10 x 10 cells, but only 52 of them are open to icons even with no mission on
    // the map.
    EXPECT_EQ(freeCells(), 52) << "an empty map";
    map->MapClicked();

    offered.Missions = {mission(1, "Fast"), mission(2, "SimpleChest"), mission(3, "RareChest")};
    // Mission 2 has a kept place in column 480 / 96 = 5 and row 270 / 54 = 5. Id 99 is not among
    // the offered missions.
    preferences.SetString(UIMissionsManager::MISSIONS_KEY,
                          R"([{"X": 480, "Y": 270, "Icon": "icon_SimpleChest", "Id": 2},
                              {"X": 96, "Y": 108, "Icon": "icon_Fast", "Id": 99}])");
    // Drops the empty answer of the first visit; without this the click would show that answer and
    // not the new missions.
    map->SetMissionsData(std::nullopt);
    map->MapClicked();
    ASSERT_EQ(map->MissionsObjects().size(), 3u);
    EXPECT_EQ(iconPlace(2), (brindle::Vector2{480, 270}));
    // The icon in cell (5, 5) blocks one column to each side and two rows above and below: columns
    // 4 to 6 and rows 3 to 7, 15 cells in all.
    for (int x = 4; x <= 6; ++x)
        for (int y = 3; y <= 7; ++y) EXPECT_NE(map->MapGrid()[x][y], 1) << x << ", " << y;
    // At most and not exactly 45, because blocks may overlap or cover cells that were not free to
    // begin with.
    EXPECT_LE(52 - freeCells(), 3 * 15);
    // No two icons in one 3 x 5 block.
    for (int a : {1, 2, 3})
        for (int b : {1, 2, 3}) {
            // Looks at each pair once and never compares an icon with itself.
            if (a >= b) continue;
            const brindle::Vector2 pa = iconPlace(a), pb = iconPlace(b);
            // Being outside the other's block means at least two columns (192 units) or at least
            // three rows (162 units) away; one of the two is enough.
            EXPECT_TRUE(std::abs(pa.x - pb.x) >= 2 * 96 || std::abs(pa.y - pb.y) >= 3 * 54) << a << " and " << b;
        }
    std::vector<MissionPrefs> places = kept();
    ASSERT_EQ(places.size(), 3u) << "the entry of a mission no longer offered is dropped";
    const std::vector<brindle::Vector2> first = {iconPlace(1), iconPlace(2), iconPlace(3)};

    map->MapClicked();
    // One closing for the empty visit and one for this visit.
    EXPECT_EQ(menusClosed, 2);
    EXPECT_TRUE(map->MissionsObjects().empty());
    map->MapClicked();
    EXPECT_EQ((std::vector<brindle::Vector2>{iconPlace(1), iconPlace(2), iconPlace(3)}), first);
    // The first request belongs to the empty visit and the second to the click after
    // SetMissionsData; opening the map once more adds none.
    EXPECT_EQ(requests, 2) << "the second visit shows the kept answer";
}

// Places come from stored text that may be out of range or broken. Either way the icon must
// appear, and a valid entry must replace the stored one.
TEST_F(UIMissionsManagerTest, BadKeptPlacesAreClampedOrForgotten) {
    offered.Missions = {mission(2, "SimpleChest")};
    struct Case {
        const char* kept;
        // Empty where the text cannot be used: the map then picks the place itself, so no exact
        // position can be expected.
        std::optional<brindle::Vector2> place;
    };
    // X 2000 is cut to 864, the last column (960 - 96), and Y -300 to 0. The other two are JSON
    // that breaks off and a word where a number belongs.
    const Case cases[] = {
        {R"([{"X": 2000, "Y": -300, "Icon": "icon_SimpleChest", "Id": 2}])", brindle::Vector2{864, 0}},
        {R"({"X": 1)", std::nullopt},
        {R"([{"X": "far", "Id": 2}])", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        preferences.SetString(UIMissionsManager::MISSIONS_KEY, c.kept);
        // Makes every round ask the backend again, so that no round leans on the missions kept
        // from the one before.
        map->SetMissionsData(std::nullopt);
        map->MapClicked();
        ASSERT_EQ(map->MissionsObjects().size(), 1u);
        if (c.place) {
            EXPECT_EQ(iconPlace(2), *c.place);
        }
        // The stored list is written anew with the place in use, even when the old text could not
        // be read.
        EXPECT_EQ(kept().size(), 1u);
        EXPECT_EQ(kept()[0].X, iconPlace(2).x);
        map->MapClicked();
    }
}

// The type gives the number of stars and the difficulty label; the battles left decide between the
// normal and the "_un" sprites, for the icon as well as for its stars.
TEST_F(UIMissionsManagerTest, NamesAndStarsFollowTheTypeAndItsLimit) {
    struct Case {
        const char* type;
        int battlesLeft;
        const char* sprite;
        int stars;
        const char* star;
        const char* difficulty;
    };
    // A human icon is one of six, so its sprite is given as a pattern. SimpleChest comes twice,
    // with 2 battles left and with 0, to show that only the sprites change.
    const Case cases[] = {
        {"Fast", 5, "Sprites/MissionIcons/icon_Human_[1-6]", 1, "icon_star", "Easy"},
        {"SimpleChest", 2, "Sprites/MissionIcons/icon_SimpleChest", 2, "icon_star", "Normal"},
        {"SimpleChest", 0, "Sprites/MissionIcons/icon_SimpleChest_un", 2, "icon_star_un", "Normal"},
        {"RareChest", 1, "Sprites/MissionIcons/icon_RareChest", 3, "icon_star", "Hard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.battlesLeft));
        // All cases use id 7, so the entry stored by the case before, icon name included, would
        // otherwise be found again.
        preferences.DeleteKey(UIMissionsManager::MISSIONS_KEY);
        offered.Missions = {mission(7, c.type)};
        offered.MissionRestricts = {{c.type, 3, c.battlesLeft, 60}};
        map->SetMissionsData(std::nullopt);
        map->MapClicked();
        ASSERT_NE(icon(7), nullptr);
        // regex_match must cover the whole key, so "icon_SimpleChest" does not accept
        // "icon_SimpleChest_un".
        EXPECT_TRUE(std::regex_match(iconSprite(7), std::regex(c.sprite))) << iconSprite(7);
        EXPECT_EQ(icon(7)->Name(), std::string(c.type) == "Fast" ? "FastBattle" : "Mission7");
        EXPECT_EQ(shownStars(stars(7)), c.stars);
        EXPECT_EQ(stars(7)[0]->SpriteKey, std::string("Sprites/MissionIcons/") + c.star);
        const brindle::Text* label =
            icon(7)->GetTransform().Find("HorizontalLayout/Text")->GetGameObject().GetComponent<brindle::Text>();
        EXPECT_EQ(label->Content, c.difficulty);
        map->MapClicked();
    }
}

// Follows a type with no battles left through its countdown to the refill, while the map and the
// info window stay open.
TEST_F(UIMissionsManagerTest, AUsedUpTypeRefillsOnTheMapsClockAndThenStarts) {
    offered.Missions = {mission(4, "SimpleChest"), mission(5, "SimpleChest")};
    // The type allows 3 battles, has 0 left and refills in 125 seconds, shown as 02:05. Both
    // missions share this one limit.
    offered.MissionRestricts = {{"SimpleChest", 3, 0, 125}};
    map->MapClicked();
    EXPECT_EQ(iconSprite(4), "Sprites/MissionIcons/icon_SimpleChest_un");
    map->ButtonClicked(4);
    EXPECT_TRUE(map->InfoWindow->ActiveSelf());
    EXPECT_EQ(map->RestrictTop->Content, "Refills in");
    EXPECT_EQ(map->RestrictBot->Content, "02:05");
    EXPECT_FALSE(map->StartButton->Enabled());
    // The start is called directly, past the disabled button, so the map itself has to refuse it.
    map->StartBattleButtonClicked();
    EXPECT_TRUE(starter.started.empty()) << "no battles left";
    EXPECT_TRUE(map->Opened());

    frames(60);
    EXPECT_EQ(map->RestrictBot->Content, "01:05");
    // 60 and 66 frames make 126 seconds, one more than the 125 needed.
    frames(66);
    // The refill belongs to the type, so both icons change, not only the one whose window is open.
    for (int id : {4, 5}) {
        EXPECT_EQ(iconSprite(id), "Sprites/MissionIcons/icon_SimpleChest") << id;
        EXPECT_EQ(stars(id)[0]->SpriteKey, "Sprites/MissionIcons/icon_star");
    }
    // The stored places must name the normal icon as well, or the next visit could bring back the
    // used-up one.
    for (const MissionPrefs& place : kept()) EXPECT_EQ(place.Icon, "icon_SimpleChest");
    EXPECT_EQ(map->RestrictBot->Content, "3 / 3");
    EXPECT_TRUE(map->StartButton->Enabled());

    map->StartBattleButtonClicked();
    // Mission 4 is the one last clicked, and the refused attempt has left no entry.
    EXPECT_EQ(starter.started, std::vector<int>{4});
    EXPECT_FALSE(map->Opened());
    EXPECT_EQ(menusClosed, 1);
    EXPECT_FALSE(map->InfoWindow->ActiveSelf());
}

// The hint takes the place of one opening; the next click opens the map, until a battle start arms
// the hint again.
TEST_F(UIMissionsManagerTest, TheWeakTowerHintComesOnceBetweenBattleStarts) {
    offered.Missions = {mission(1, "Fast")};
    PlayerModel& player = models.PlayerModel;
    player.Properties.MaxDefenders = 8;
    TowerZoneModel floor;
    // Three living defenders, all assigned to the one floor, against a limit of 8.
    for (int i = 0; i < 3; ++i) {
        DefenderPersistentModel defender;
        defender.Id = "d" + std::to_string(i);
        defender.Health = 50;
        player.Defenders.push_back(defender);
        floor.AssignedDefenders.push_back(defender.Id);
    }
    player.TowerZones = {floor};
    map->MapClicked();
    EXPECT_FALSE(map->Opened()) << "3 of 8 living defenders: the trainer's hint first";
    EXPECT_FALSE(map->CanShowNeedMoreHeroesOnTower);
    map->MapClicked();
    EXPECT_TRUE(map->Opened());
    // Closes the map first, so the battle event only has the hint to reset.
    map->MapClicked();
    bus.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    map->MapClicked();
    EXPECT_FALSE(map->Opened()) << "a battle start allows the hint again";
}

// A battle may begin without the map's own start button; the event alone must hide the panel,
// remove the icons and report the closing once.
TEST_F(UIMissionsManagerTest, ABattleStartedPastTheStartButtonClosesTheMap) {
    offered.Missions = {mission(1, "Fast")};
    map->MapClicked();
    ASSERT_TRUE(map->Opened());
    bus.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    EXPECT_FALSE(map->Opened());
    EXPECT_FALSE(map->SceneObjects.front()->ActiveSelf());
    EXPECT_TRUE(map->MissionsObjects().empty());
    EXPECT_EQ(menusClosed, 1);
}

// The map may be closed while a request is under way. The late answer is stored without touching
// the closed map, and a failed one leaves an open map without icons.
TEST_F(UIMissionsManagerTest, AnAnswerAfterTheMapClosedIsKeptButNotShown) {
    offered.Missions = {mission(1, "Fast"), mission(2, "SimpleChest")};
    deferAnswers = true;
    map->MapClicked();
    // The second click closes the map while its request is still unanswered.
    map->MapClicked();
    ASSERT_EQ(pending.size(), 1u);
    pending[0](std::nullopt, offered);
    EXPECT_TRUE(map->MissionsObjects().empty());
    EXPECT_FALSE(map->Opened());
    map->MapClicked();
    EXPECT_EQ(requests, 1) << "the late answer serves the next visit";
    EXPECT_EQ(map->MissionsObjects().size(), 2u);

    map->MapClicked();
    // Forgets the stored missions so that the next click sends a second request, this time to be
    // answered with an error.
    map->SetMissionsData(std::nullopt);
    map->MapClicked();
    ASSERT_EQ(pending.size(), 2u);
    pending[1](std::string("Error during getting missions: timeout"), std::nullopt);
    EXPECT_TRUE(map->Opened()) << "the map stays open and empty";
    EXPECT_TRUE(map->MissionsObjects().empty());
}

}  // namespace
}  // namespace brindlemark
