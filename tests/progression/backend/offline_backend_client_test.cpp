/*
 * Runs the offline client over a directory of text resources and checks that it answers inside the
 * call itself. The fixture builds a chain of asset index, text resources and client, each made
 * from the one before. Callbacks write into locals of the test, which are read as soon as the call
 * returns; that works only while the answers stay synchronous. The last case builds the same chain
 * over a temporary directory of malformed files to see how a failed read is reported.
 */
#include "progression/backend/offline_backend_client.hpp"

#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace brindlemark {
namespace {

// A small built-in resource set: the client's answers come from it.
class OfflineBackendClientTest : public ::testing::Test {
protected:
    OfflineBackendClientTest()
        : index(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "tests/fixtures/offline"),
          resources(index),
          client(resources) {}

    // The order of these three members matters: they are built from top to bottom, and the client
    // is made from resources, which is made from index. Destruction runs the other way round.
    brindle::AssetIndex index;
    brindle::TextResources resources;
    OfflineBackendClient client;
};

TEST_F(OfflineBackendClientTest, EveryOperationAnswersInsideTheCallWithoutError) {
    // Expectations inside a callback that never runs would pass unnoticed, so the answers are
    // counted: 5 through plain, 7 through absent and 1 from UpgradeTower make 13.
    int answers = 0;
    auto plain = [&](const BackendError& e) {
        EXPECT_FALSE(e) << *e;
        ++answers;
    };
    // The generic second parameter lets one lambda serve callbacks with different optional types.
    // No error together with an empty result means that the operation went through with nothing to
    // hand back.
    auto absent = [&](const BackendError& e, const auto& result) {
        EXPECT_FALSE(e);
        EXPECT_FALSE(result.has_value());
        ++answers;
    };
    client.Login(plain);
    client.SaveAssignments(PlayerModel{}, plain);
    client.SaveTutorial(TutorialData{1, 31}, plain);
    client.ResetReadonlyPlayerData(plain);
    client.SendQuestUpdate("kill-enemies", 1, 3, plain);
    client.ResourcesPurchase(ResourcesShopItemModel{}, absent);
    client.BuySpellCharge("roots", absent);
    client.BuyDefenderHeal("archer", "id", absent);
    client.BuyAllDefendersHeal(absent);
    client.Upgrade("archer", "Defender", absent);
    client.GetQuestsPersistents(absent);
    client.CloseQuest("kill-enemies", 1, absent);
    client.UpgradeTower([&](const BackendError& e, bool granted) {
        EXPECT_FALSE(e);
        EXPECT_TRUE(granted);
        ++answers;
    });
    EXPECT_EQ(answers, 13);
    EXPECT_EQ(client.GetAccountID(), std::string());
}

TEST_F(OfflineBackendClientTest, ALostBattleStillPaysFoodAndMoney) {
    for (bool won : {true, false}) {
        // Declared inside the loop, so an answer left from the won battle cannot stand in for a
        // missing one after the lost battle.
        std::optional<FinishBattleResult> answer;
        client.FinishBattle(
            [&](const BackendError& e, std::optional<FinishBattleResult> r) {
                EXPECT_FALSE(e);
                answer = std::move(r);
            },
            won, 7, 1234);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->Rewards, (std::vector<Reward>{{"Food", 10}, {"Money", 20}}));
        EXPECT_FALSE(answer->MissionsData.has_value());
    }
}

TEST_F(OfflineBackendClientTest, TwoPurchasesOfOneItemGiveItTwoIds) {
    auto item = std::make_shared<SellingItemModel>();
    item->Kind = "archer";
    std::vector<std::string> ids;
    for (int i = 0; i < 2; ++i) {
        client.Purchase(item, [&](const BackendError& e, std::shared_ptr<SellingItemModel> bought) {
            EXPECT_FALSE(e);
            EXPECT_EQ(bought, item) << "the very object passed in comes back";
            ids.push_back(bought->Id);
        });
    }
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    // Both purchases wrote into the same object, so the second id replaced the first. The vector
    // holds copies of the texts, which is why the two can still be compared.
    EXPECT_EQ(item->Id, ids[1]);
}

TEST_F(OfflineBackendClientTest, RecordUpdatesAnswerTheGivenLists) {
    std::vector<SpellPersistentModel> spells(1);
    spells[0].Kind = "roots";
    client.UpdateSpellsPersistents(spells,
                                   [&](const BackendError&, std::optional<std::vector<SpellPersistentModel>> r) {
                                       ASSERT_TRUE(r);
                                       EXPECT_EQ(*r, spells);
                                   });
    // No list in gives no list out; it must not turn into an empty list.
    client.UpdateDefendersPersistents(std::nullopt,
                                      [&](const BackendError&, std::optional<std::vector<DefenderPersistentModel>> r) {
                                          EXPECT_FALSE(r.has_value());
                                      });
}

TEST_F(OfflineBackendClientTest, BuiltInStateIsReadAnewOnEveryLoad) {
    std::vector<LoadPlayerModelResult> loads;
    for (int i = 0; i < 2; ++i) {
        client.LoadPlayerModel([&](const BackendError& e, std::optional<LoadPlayerModelResult> r) {
            ASSERT_FALSE(e) << *e;
            ASSERT_TRUE(r);
            loads.push_back(std::move(*r));
        });
    }
    // A fatal assertion inside the callback leaves only the callback, so the number of loads is
    // checked here before they are indexed.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].PlayerModel.Properties.Gold, 150);
    EXPECT_EQ(loads[0].PlayerModel.Defenders.at(0).Kind, "archer");
    EXPECT_EQ(loads[0].HealingParameters.ScrollHeal, 30);
    EXPECT_FALSE(loads[0].Tutorial.has_value());
    EXPECT_EQ(loads[0].SpellsPersistentLastUpdated, loads[0].DefendersPersistentLastUpdated);
    // Changing the first result shows whether the loads share data: a common model would give 0 in
    // the second one instead of 150.
    loads[0].PlayerModel.Properties.Gold = 0;
    EXPECT_EQ(loads[1].PlayerModel.Properties.Gold, 150);
}

TEST_F(OfflineBackendClientTest, BalanceDataCarriesTheCompactTablesAlsoAsReferencesWithoutQuestsOrVersion) {
    client.LoadBalanceData([&](const BackendError& e, std::optional<BalanceData> data) {
        ASSERT_FALSE(e) << *e;
        ASSERT_TRUE(data);
        EXPECT_EQ(data->EnemyModelCollection.size(), 1u);
        EXPECT_EQ(data->DefendersCompact.at(0)["Kind"], "archer");
        EXPECT_EQ(data->TowerLevelModel.size(), 2u);
        ASSERT_TRUE(data->DefendersCompactReference.has_value());
        EXPECT_EQ(data->DefendersCompactReference->at(0)["Kind"], "archer");
        EXPECT_TRUE(data->SpellsCompactReference.has_value());
        EXPECT_TRUE(data->QuestsData.empty());
        EXPECT_EQ(data->ProjectVersion, 0);
    });
    client.LoadShopContent([&](const BackendError& e, std::optional<ShopContent> shop) {
        ASSERT_FALSE(e);
        ASSERT_TRUE(shop);
        EXPECT_EQ(shop->Defenders.at(0).Catalog, "Defenders");
    });
}

TEST(OfflineBackendClientFaultsTest, ABrokenBuiltInFileIsAnErrorNamingIt) {
    // The process id keeps test processes running side by side from writing to, or removing, each
    // other's directory.
    const auto root = std::filesystem::temp_directory_path() / ("offline-broken-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "TestGameModel");
    // Three kinds of failure follow: a value of the wrong type, broken syntax and a number too
    // large for a double. Each stream is a temporary that closes at the end of its statement, so
    // the files are complete before the index is built.
    std::ofstream(root / "TestGameModel/PlayerModel.json") << R"({"Properties": {"Gold": "lots"}})";
    std::ofstream(root / "TestGameModel/Missions.json") << "{ not json";
    std::ofstream(root / "TestGameModel/Shop.json") << R"({"Items": [{"Price": {"AU": 1e999}}]})";
    brindle::AssetIndex index(root);
    brindle::TextResources resources(index);
    OfflineBackendClient client(resources);
    brindle::LogCapture log;

    client.LoadPlayerModel([&](const BackendError& e, std::optional<LoadPlayerModelResult> r) {
        ASSERT_TRUE(e);
        EXPECT_NE(e->find("TestGameModel/PlayerModel"), std::string::npos) << *e;
        EXPECT_NE(e->find("Gold"), std::string::npos) << *e;
        EXPECT_FALSE(r);
    });
    client.GetMissions([&](const BackendError& e, std::optional<MissionsData> r) {
        ASSERT_TRUE(e);
        EXPECT_NE(e->find("TestGameModel/Missions"), std::string::npos) << *e;
        EXPECT_FALSE(r);
    });
    client.LoadShopContent([&](const BackendError& e, std::optional<ShopContent> r) {
        ASSERT_TRUE(e);
        // Column 29 is where 1e999 begins, counting from 1, so the message points at the number
        // itself and not at its key or the end of the line.
        EXPECT_NE(e->find("TestGameModel/Shop: line 1, column 29: number out of range"), std::string::npos) << *e;
        EXPECT_FALSE(r);
    });
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "TestGameModel/PlayerModel"));
    // The assertions above sit in callbacks and leave only those when they fail, so the directory
    // is still removed.
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace brindlemark
