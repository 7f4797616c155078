/*
 * Checks which bindings the installer puts into the container, in what order, and what they
 * resolve to. Each test builds a scene whose objects are still under construction, runs
 * InstallBindings() and compares the container's rows with a table written by hand. Tests that go
 * on to resolve services first bind the instance the installer leaves out, then call Build(), and
 * only then Resolve().
 */
#include "foundation/main_installer.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/services/time_service.hpp"
#include "progression/backend/offline_backend_client.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

using brindle::BindingKind;

// The part of a container binding that the tests compare. The interfaces list is empty where
// withInterfaces is false.
struct Row {
    std::string type;
    BindingKind kind;
    bool withInterfaces;
    std::vector<std::string> interfaces;
    bool eager;
};

// The rows in binding order; services that join later take their places between these. The backend client
// leads when the debug switch is on.
std::vector<Row> expectedRows(bool debugMode) {
    std::vector<Row> rows;
    // With the switch on there are nine rows and the backend client is row 0; with it off there
    // are the eight below.
    if (debugMode)
        rows.push_back(
            {"brindlemark::OfflineBackendClient", BindingKind::Single, true, {"brindlemark::IBackendClient"}, false});
    // Names are compared as full text, namespace included, and by position, so renaming or
    // reordering a service has to be matched here.
    const std::vector<Row> rest = {
        {"brindlemark::GameManager", BindingKind::Single, false, {}, false},
        {"brindlemark::TimeService", BindingKind::Single, true, {"brindlemark::ITimeService"}, false},
        {"brindlemark::EventService", BindingKind::Single, false, {}, false},
        {"brindlemark::PreferensesService", BindingKind::Single, false, {}, false},
        {"brindlemark::LocalizationService", BindingKind::Single, false, {}, false},
        {"brindlemark::BalanceService", BindingKind::Single, false, {}, false},
        {"brindlemark::ShopManager", BindingKind::Single, false, {}, false},
        {"brindlemark::GameModelService", BindingKind::Single, false, {}, false},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

class MainInstallerTest : public ::testing::Test {
protected:
    // The scene as the application has it during installation: objects still under construction.
    MainInstaller& buildScene(bool withGameManager, bool debugMode = false) {
        if (withGameManager) {
            // The manager sits below a parent, so the installer has to find it deeper than the top
            // level of the scene.
            brindle::GameObject& parent = scene.CreateUnderConstruction("Managers", nullptr);
            // The switch is set before InstallBindings() runs, since it decides which rows are
            // bound.
            scene.CreateUnderConstruction("GameManager", &parent).AddComponent<GameManager>().DebugMode = debugMode;
        }
        return scene.CreateUnderConstruction("Installer", nullptr).AddComponent<MainInstaller>();
    }

    void expectRows(bool debugMode) {
        const std::vector<brindle::BindingInfo> rows = container.Bindings();
        const std::vector<Row> expected = expectedRows(debugMode);
        // Has to be fatal: the loop indexes both lists by the size of the first and would read
        // past the end of a shorter table.
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].type, expected[i].type) << "row " << i;
            EXPECT_EQ(rows[i].kind, expected[i].kind) << rows[i].type;
            EXPECT_EQ(rows[i].withInterfaces, expected[i].withInterfaces) << rows[i].type;
            EXPECT_EQ(rows[i].interfaces, expected[i].interfaces) << rows[i].type;
            EXPECT_EQ(rows[i].eager, expected[i].eager) << rows[i].type;
        }
    }

    brindle::AssetIndex assets{std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"};
    // Built from assets, so it must stay declared after it.
    brindle::TextResources resources{assets};
    brindle::Scene scene;
    brindle::Container container;
};

TEST_F(MainInstallerTest, BindsTheServicesInOrder) {
    brindle::LogCapture log;
    buildScene(true).InstallBindings(container);
    expectRows(false);
    EXPECT_FALSE(log.Contains(brindle::LogLevel::Error, "GameManager"));
}

TEST_F(MainInstallerTest, DebugModeBindsTheOfflineBackendForEveryone) {
    buildScene(true, true).InstallBindings(container);
    expectRows(true);
    // Bound after the row check, so that the check sees just what the installer did.
    container.BindInstance(resources);
    container.Build();
    // Both lookups must give one object. The cast turns the concrete pointer into the interface
    // pointer, so the two addresses can be compared.
    EXPECT_EQ(&container.Resolve<IBackendClient>(),
              static_cast<IBackendClient*>(&container.Resolve<OfflineBackendClient>()));
}

TEST_F(MainInstallerTest, WithoutAGameManagerInstallsWithDefaultsAndSaysSo) {
    brindle::LogCapture log;
    buildScene(false).InstallBindings(container);
    // A missing manager counts as the debug switch being off: the same eight rows, with the one
    // for GameManager among them.
    expectRows(false);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "The scene has no 'GameManager' object"));
}

TEST_F(MainInstallerTest, OneClockUnderBothNamesAndTheGameManagerIsNeverMadeByTheContainer) {
    buildScene(true).InstallBindings(container);
    // The installer's rows hold no binding for the scene's time, so the test supplies it.
    container.BindInstance(scene.GetTime());
    container.Build();
    EXPECT_EQ(&container.Resolve<ITimeService>(), static_cast<ITimeService*>(&container.Resolve<TimeService>()));
    // GameManager has a row of its own, but the container does not construct one, and resolving it
    // with no instance supplied throws.
    EXPECT_THROW(container.Resolve<GameManager>(), brindle::ContainerError);
}

}  // namespace
}  // namespace brindlemark
