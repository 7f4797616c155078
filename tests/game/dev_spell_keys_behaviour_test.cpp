/*
 * Drives the development spell keys against a real spell manager to show when a key press casts.
 * The services are built by hand and only the manager and the model store go into the container
 * that is injected into the component. One spell with a single charge is put in slot 0 of a hurt
 * player, so a cast shows twice: as a spent charge and as raised health.
 */
#include "game/dev_spell_keys_behaviour.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/time_service.hpp"
#include "progression/spells/spell_manager.hpp"
#include "tests/support/fake_backend_client.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace brindlemark {
namespace {

TEST(DevSpellKeysBehaviourTest, AKeyCastsTheSpellOfItsSlotWhileItHasCharges) {
    brindle::AssetIndex assets{std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"};
    brindle::TextResources resources{assets};
    brindle::Scene scene;
    TimeService time(scene.GetTime());
    EventService events;
    BalanceService balance;
    balance.Init(BalanceDataReader::FromResources(resources));
    GameModelService models(balance);
    FakeBackendClient backend;
    SpellManagerServices services;
    services.Events = &events;
    services.Models = &models;
    services.Backend = &backend;
    services.Time = &time;
    services.Balance = &balance;
    SpellManager spells(services);
    brindle::Container container;
    container.BindInstance(spells);
    container.BindInstance(models);

    PlayerModel& player = models.PlayerModel;
    // Health starts at 50, well under the second number, so the heal has room to raise it.
    player.Properties.Health = InteractiveProperty<int>(50, 500);
    SpellPersistentModel heal;
    heal.Kind = "heal-castle";
    heal.Count = 1;
    heal.UpgradeLevel = 1;
    player.Spells = {heal};
    // The slot names its spell by kind, so this text has to equal the Kind of the entry in Spells.
    player.AssignedSpells[0] = "heal-castle";

    auto& keys = scene.CreateGameObject("DevKeys").AddComponent<DevSpellKeysBehaviour>();
    keys.Inject(container);
    EXPECT_FALSE(keys.CastSlot(1, nullptr)) << "an empty slot";
    EXPECT_TRUE(keys.CastSlot(0, nullptr));
    EXPECT_EQ(player.Spells[0].Count, 0);
    EXPECT_GT(player.Properties.Health.Value, 50);
    // Health after the first cast is kept so that the refused second cast can be shown to change
    // nothing.
    const int healed = player.Properties.Health.Value;
    EXPECT_FALSE(keys.CastSlot(0, nullptr)) << "no charge left";
    EXPECT_EQ(player.Properties.Health.Value, healed);
}

}  // namespace
}  // namespace brindlemark
