/*
 * Builds whole towers from layout files in a temporary folder and checks which floors, selectors
 * and panels come out. The tower level chooses a layout, its rooms take the player's floor records
 * by type, and the built floors then answer questions about defenders and neighbours. Each test
 * adds its floor records first and calls Initialize after that, because the tower reads them while
 * building. Upgrades, deaths and the end of a battle arrive as events, and sounds and templates
 * are recorded instead of played or loaded.
 */
#include "battle/tower/tower_controller_behaviour.hpp"

#include "battle/tower/defence_zone_behaviour.hpp"
#include "battle/ui/defence_zone_selector_behaviour.hpp"
#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/core/log.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/tower_health_changed_event.hpp"
#include "foundation/events/tower_upgraded_event.hpp"
#include "foundation/factories/factory_description.hpp"
#include "foundation/factories/i_factory.hpp"
#include "tests/support/battle_stage.hpp"
#include "tests/support/tower_stage.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

using testing::BattleStage;
using testing::StageFactory;

// A fresh folder for the test's layouts (tests run side by side in several processes).
std::filesystem::path makeFolder() {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/brindlemark-tower-XXXXXX";
    return mkdtemp(folder) ? std::filesystem::path(folder) : std::filesystem::temp_directory_path();
}

class TowerControllerBehaviourTest : public ::testing::Test {
protected:
    TowerControllerBehaviourTest() : dir(makeFolder()), factory(stage) {
        std::filesystem::create_directories(dir / "Templates");
        // These numbers are both the levels at which the layout changes and the endings of the
        // layout file names; 0 is used below the first of them.
        write("Templates/TowerUpgradeLevels.json", R"({"Levels": [1, 5, 10]})");
        // Layout 1 has two rifle rooms and a bow room; the others one room of each type they name.
        write("Templates/TowerTemplates_0.json", R"({"Rooms": [{"RoomName": "Bow", "RoomPositionX": 0,
            "RoomPositionY": 0}], "TowerPositionX": 0, "TowerPositionY": 0})");
        // A room may name its type by word or by number; here 3 is the bow room. Positions count
        // in cells of 52 units from the tower position, so the room at (1, 2) lies at (8 + 52, -4
        // + 104) = (60, 100).
        write("Templates/TowerTemplates_1.json", R"({"Rooms": [
            {"RoomName": "Rifle", "RoomPositionX": 0, "RoomPositionY": 0},
            {"RoomName": 3, "RoomPositionX": 1, "RoomPositionY": 2},
            {"RoomName": "Rifle", "RoomPositionX": 0, "RoomPositionY": 4}],
            "Decorations": [{"TemplateName": "Banner", "PositionX": 10, "PositionY": 300}],
            "BackgroundParts": [{"PartName": "Base", "X": 0, "Y": 0}, {"PartName": "Roof", "X": 0, "Y": 320}],
            "TowerPositionX": 8, "TowerPositionY": -4})");
        write("Templates/TowerTemplates_5.json", R"({"Rooms": [{"RoomName": "Bow", "RoomPositionX": 0,
            "RoomPositionY": 0}], "TowerPositionX": 0, "TowerPositionY": 0})");
        write("Templates/TowerTemplates_10.json", R"({"Rooms": [{"RoomName": "Bow", "RoomPositionX": 0,
            "RoomPositionY": 0}], "TowerPositionX": 0, "TowerPositionY": 0})");
        // The index is built only after the files are written, and the resources only after the
        // index they read through.
        index.emplace(dir);
        resources.emplace(*index);
        {
            // Balance values come from the game's assets while the layouts come from the test
            // folder, so these two helpers are kept apart from the members and live only in this
            // block.
            const brindle::AssetIndex game(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets");
            const brindle::TextResources gameResources(game);
            stage.balance.Init(BalanceDataReader::FromResources(gameResources));
        }

        PlayerModel& player = stage.models.PlayerModel;
        // Level 1 selects layout 1, the one with three rooms, unless a test changes the level.
        player.Properties.Level = 1;
        player.Properties.MaxDefenders = 4;
        // The tower starts damaged, at 300 of 1000, so that a refill can be seen.
        player.Properties.Health = InteractiveProperty<int>(300, 1000);
        for (int i = 1; i <= 3; ++i) {
            DefenderPersistentModel record;
            record.Id = "d-" + std::to_string(i);
            record.Kind = "bowman";
            record.Health = 50;
            player.Defenders.push_back(record);
        }
        frame = &stage.scene.CreateGameObject("DefenceZoneFrame");
        panel = &stage.scene.CreateGameObject("DefenceZoneIndicationPanel");
        brindle::GameObject& go = stage.scene.CreateGameObject("Tower");
        go.GetTransform().SetPosition({1700.0f, 150.0f, 0.0f});
        tower = &go.AddComponent<TowerControllerBehaviour>();
        // The frame and the panel are templates: the tower makes a copy of them for each floor
        // that can be selected.
        tower->DefenceZoneFrame = frame->GetRef();
        tower->DefenceZoneIndicationPanel = panel->GetRef();
        TowerControllerBehaviour::Services services;
        services.Events = &stage.events;
        services.Models = &stage.models;
        services.Objects = &factory;
        services.Copies = &factory;
        services.Resources = &*resources;
        // Sounds are noted by their key in the order they are asked for, which lets a test compare
        // the whole sequence.
        services.PlaySound = [this](const std::string& key) { sounds.push_back(key); };
        // Initialize is left to the tests, since they still have to add floor records or change
        // the level.
        tower->Inject(std::move(services));
    }
    ~TowerControllerBehaviourTest() override { std::filesystem::remove_all(dir); }

    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    // The defaults give a floor that can be selected; level 0 or a stub is still built but gets
    // neither selector nor panel.
    void addFloor(EZoneType type, std::vector<std::string> defenders, int level = 1, bool stub = false) {
        TowerZoneModel record;
        record.ZoneType = type;
        record.Level = level;
        record.IsStub = stub;
        record.AssignedDefenders = std::move(defenders);
        stage.models.PlayerModel.TowerZones.push_back(record);
    }

    const TowerZoneModel* floorRecord(const brindle::Ref<brindle::GameObject>& floor) {
        // The result points into the player's list, so comparing addresses shows which record a
        // room has taken, even between records with equal content.
        return floor->GetComponent<DefenceZoneBehaviour>()->TowerZone();
    }

    BattleStage stage;
    std::filesystem::path dir;
    // Optional because both can be built only after the folder is filled, and so that a test can
    // build them again after changing a file.
    std::optional<brindle::AssetIndex> index;
    std::optional<brindle::TextResources> resources;
    StageFactory factory;
    brindle::GameObject* frame = nullptr;
    brindle::GameObject* panel = nullptr;
    TowerControllerBehaviour* tower = nullptr;
    std::vector<std::string> sounds;
};

TEST(TowerControllerBehaviourLayoutTest, TheLastLevelNotAboveTheTowerLevelChoosesTheLayout) {
    const std::vector<int> levels{1, 5, 10};
    // Level 4 lies between 1 and 5 and keeps layout 1, 7 keeps 5, and 99 stays with the last one.
    // Level 0 is below the first entry and gives 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {4, 1}, {5, 5}, {7, 5}, {10, 10}, {99, 10}};
    for (const auto& [level, layout] : cases)
        EXPECT_EQ(TowerControllerBehaviour::LayoutFor(levels, level), layout) << level;
    // Without any levels the answer is 0 as well.
    EXPECT_EQ(TowerControllerBehaviour::LayoutFor({}, 3), 0);
}

TEST_F(TowerControllerBehaviourTest, RoomsTakeTheRecordsOfTheirTypeInRecordOrder) {
    addFloor(EZoneType::Rifle, {"d-1"});
    addFloor(EZoneType::Bow, {"d-2"});
    addFloor(EZoneType::Rifle, {});
    addFloor(EZoneType::Rifle, {"d-3"});  // no third rifle room: never built
    tower->Initialize();
    // Floors come in the order of the layout's rooms: rifle, bow, rifle.
    const auto floors = tower->GetAllFloors();
    ASSERT_EQ(floors.size(), 3u);
    const auto& zones = stage.models.PlayerModel.TowerZones;
    // The first rifle room takes the first rifle record and the third room the next one, which is
    // record 2; the bow record in between is skipped by type.
    EXPECT_EQ(floorRecord(floors[0]), &zones[0]);
    EXPECT_EQ(floorRecord(floors[1]), &zones[1]);
    EXPECT_EQ(floorRecord(floors[2]), &zones[2]);
    // Cells of 52 units from the layout's origin (8, -4).
    EXPECT_EQ(floors[1]->GetTransform().LocalPosition(), (brindle::Vector3{60.0f, 100.0f, 0.0f}));
    // The room at (0, 4) gives 8 + 0 = 8 and -4 + 4 * 52 = 204.
    EXPECT_EQ(floors[2]->GetTransform().LocalPosition(), (brindle::Vector3{8.0f, 204.0f, 0.0f}));
    // The empty rifle floor has no living defender; the unbuilt fourth record's defender does not count.
    EXPECT_EQ(tower->GetFloorsWithCharacters(), (std::vector<brindle::Ref<brindle::GameObject>>{floors[0], floors[1]}));
    // Only d-1 and d-2 stand on built floors, which makes two of the four allowed.
    EXPECT_FLOAT_EQ(tower->GetRatioHeroesOnTowerAndMaxHeroes(), 2.0f / 4.0f);
    // The layout lists one Banner decoration, which is asked for once under this template path.
    EXPECT_EQ(std::count(factory.templates.begin(), factory.templates.end(), "Prefabs/tower/banner"), 1);
}

TEST_F(TowerControllerBehaviourTest, OnlySelectableFloorsGetASelectorAndAPanel) {
    // Three floors with a defender each, of which only the bow floor can be selected: the first
    // has level 0 and the last is a stub.
    addFloor(EZoneType::Rifle, {"d-1"}, 0);
    addFloor(EZoneType::Bow, {"d-2"});
    addFloor(EZoneType::Rifle, {"d-3"}, 1, true);
    tower->Initialize();
    const auto floors = tower->GetAllFloors();
    // All three are built nevertheless; the level and the stub flag matter only for selecting.
    ASSERT_EQ(floors.size(), 3u);
    ASSERT_EQ(tower->Selectors().size(), 1u);
    brindle::GameObject& selector = *tower->Selectors()[0];
    EXPECT_EQ(selector.Name(), "BowFloorSelector");
    // The selector hangs on its floor without an offset, so it moves along with it.
    EXPECT_EQ(selector.GetTransform().Parent(), &floors[1]->GetTransform());
    EXPECT_EQ(selector.GetTransform().LocalPosition(), brindle::Vector3::Zero());
    ASSERT_EQ(tower->IndicationPanels().size(), 1u);
    // The panel takes its height from the floor, 26 above its position, while its x is a fixed
    // 1680.
    EXPECT_EQ(tower->IndicationPanels()[0]->GetTransform().Position(),
              (brindle::Vector3{1680.0f, floors[1]->GetTransform().Position().y + 26.0f, 0.0f}));
    // Defenders of a level-0 floor or a stub do not make it a floor with characters.
    EXPECT_EQ(tower->GetFloorsWithCharacters(), (std::vector<brindle::Ref<brindle::GameObject>>{floors[1]}));
}

TEST_F(TowerControllerBehaviourTest, SelectorFloorsAreTheSelectorsOfFloorsWithLivingDefenders) {
    // Selectors are copies of the frame, so the behaviour has to be on it before Initialize;
    // otherwise the copies would lack the component asked for below.
    frame->AddComponent<DefenceZoneSelectorBehaviour>();
    addFloor(EZoneType::Bow, {"d-1"});
    addFloor(EZoneType::Rifle, {});
    tower->Initialize();
    // Both floors have a selector, with or without defenders. The second rifle room finds no
    // record and is not built.
    ASSERT_EQ(tower->Selectors().size(), 2u);
    const auto selectors = tower->GetSelectorFloors();
    ASSERT_EQ(selectors.size(), 1u);
    EXPECT_EQ(selectors[0]->GetGameObject().Name(), "BowFloorSelector");
    brindle::GameObject* bow = selectors[0]->DefenceZone();
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(selectors[0]->GetGameObject().GetTransform().Parent(), &bow->GetTransform());

    const auto defenders = bow->GetComponent<DefenceZoneBehaviour>()->GetAttachedCharacters();
    ASSERT_EQ(defenders.size(), 1u);
    stage.events.SendMessage(CharacterDeadEvent(defenders[0]));
    // The answer is worked out from the living defenders at the time of the call, so the death
    // counts without a rebuild.
    EXPECT_TRUE(tower->GetSelectorFloors().empty());
}

TEST_F(TowerControllerBehaviourTest, UpgradesRebuildWithTheirSoundsAndTheFirstBuildIsSilent) {
    addFloor(EZoneType::Bow, {"d-1"});
    // Level 4 still uses layout 1, so the step to 5 below is a change of layout.
    stage.models.PlayerModel.Properties.Level = 4;
    tower->Initialize();
    EXPECT_EQ(tower->LayoutNumber(), 1);
    EXPECT_TRUE(sounds.empty());
    const auto before = tower->GetAllFloors();

    const struct {
        int level;
        int layout;
        std::vector<std::string> sounds;
    } cases[] = {{5, 5, {"Tower_Upgrade", "Upgrade"}}, {6, 5, {"Upgrade"}}, {10, 10, {"Tower_Upgrade", "Upgrade"}}};
    // Going to 5 or 10 changes the layout and plays both sounds; going from 5 to 6 keeps layout 5
    // and plays only the second one.
    for (const auto& c : cases) {
        sounds.clear();
        // The event carries no level, so the player's level has to be set before it is sent.
        stage.models.PlayerModel.Properties.Level = c.level;
        stage.events.SendMessage(TowerUpgradedEvent());
        EXPECT_EQ(tower->LayoutNumber(), c.layout) << c.level;
        EXPECT_EQ(sounds, c.sounds) << c.level;
    }
    // Destroyed objects go away with the next tick, so the old references can be checked only
    // after it.
    stage.tick();
    EXPECT_FALSE(before[0]) << "the old floors are destroyed by a rebuild";
    // The single bow record fills the single bow room; no floor of the earlier builds may remain
    // in the list.
    EXPECT_EQ(tower->GetAllFloors().size(), 1u);
}

TEST_F(TowerControllerBehaviourTest, SplashFloorsAreTheFloorAndItsNeighboursInBuildingOrder) {
    addFloor(EZoneType::Rifle, {});
    addFloor(EZoneType::Bow, {});
    addFloor(EZoneType::Rifle, {});
    tower->Initialize();
    std::vector<IDefenceZone*> zones;
    // The tower answers with interface pointers, so the floors are collected in the same form, in
    // building order.
    for (const auto& floor : tower->GetAllFloors()) zones.push_back(floor->GetComponent<DefenceZoneBehaviour>());
    ASSERT_EQ(zones.size(), 3u);
    EXPECT_EQ(tower->GetSplashFloors(*zones[0]), (std::vector<IDefenceZone*>{zones[0], zones[1]}));
    // The floor that was hit comes first, then the one before it and the one after it; at the end
    // of the row a neighbour is simply missing.
    EXPECT_EQ(tower->GetSplashFloors(*zones[1]), (std::vector<IDefenceZone*>{zones[1], zones[0], zones[2]}));
    DefenceZoneBehaviour& stranger = stage.scene.CreateGameObject("Other").AddComponent<DefenceZoneBehaviour>();
    // A floor that is not part of this tower gives no value, which differs from an empty list.
    EXPECT_FALSE(tower->GetSplashFloors(stranger).has_value());
}

TEST_F(TowerControllerBehaviourTest, EveryBattleEndRefillsTheTowerAndANoDefenderLimitGivesNoRatio) {
    addFloor(EZoneType::Bow, {"d-1"});
    tower->Initialize();
    std::vector<std::pair<int, int>> health;
    stage.events.Subscribe<TowerHealthChangedEvent>([&](const TowerHealthChangedEvent& e) {
        health.emplace_back(e.Health, e.MaxHealth);
        return true;
    });
    stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    // The start of a battle neither refills the tower nor reports its health.
    EXPECT_TRUE(health.empty());
    for (EBattleState end : {EBattleState::Won, EBattleState::Lose, EBattleState::Leave}) {
        // Lowered before each ending, so that every refill has to be done anew and cannot be left
        // over from the one before.
        stage.models.PlayerModel.Properties.Health.Value = 10;
        stage.events.SendMessage(BattleStateChangeEvent(end, {}));
        EXPECT_EQ(stage.models.PlayerModel.Properties.Health.Value, 1000);
    }
    // Exactly one report for each of the three endings, with value and maximum equal.
    EXPECT_EQ(health, (std::vector<std::pair<int, int>>(3, {1000, 1000})));

    stage.models.PlayerModel.Properties.MaxDefenders = 0;
    // A limit of 0 gives the ratio 0, although a defender stands on the tower, instead of dividing
    // by zero.
    EXPECT_EQ(tower->GetRatioHeroesOnTowerAndMaxHeroes(), 0.0f);
}

TEST_F(TowerControllerBehaviourTest, ABadLayoutIsNamedAndBuildsNothing) {
    // Replaces the good layout 1 from the constructor with one whose only room names an unknown
    // floor type.
    write("Templates/TowerTemplates_1.json", R"({"Rooms": [{"RoomName": "Catapult", "RoomPositionX": 0,
        "RoomPositionY": 0}], "TowerPositionX": 0, "TowerPositionY": 0})");
    index.emplace(dir);
    // The tower keeps a pointer to these resources. Building them again inside the same optional
    // leaves the address unchanged, so it reads the new file without another Inject.
    resources.emplace(*index);
    // With a record waiting, the empty tower below can only come from the layout and not from a
    // lack of floors.
    addFloor(EZoneType::Bow, {"d-1"});
    // Has to exist before Initialize, which reports the error while it reads the layout.
    brindle::LogCapture log;
    tower->Initialize();
    // The message gives the path inside the file, down to the room and its field, and no part of
    // the layout is built.
    EXPECT_TRUE(tower->GetAllFloors().empty());
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error,
                             "Tower: layout Templates/TowerTemplates_1 is not usable: /Rooms/0/RoomName: not a floor "
                             "type"));
}

}  // namespace
}  // namespace brindlemark
