#include "foundation/main_installer.hpp"

#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/services/time_service.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

using brindle::BindingKind;

struct Row {
    std::string type;
    BindingKind kind;
    bool withInterfaces;
    std::vector<std::string> interfaces;
    bool eager;
};

// The rows in binding order; services that join later take their places between these.
const std::vector<Row> expectedRows = {
    {"brindlemark::GameManager", BindingKind::Single, false, {}, false},
    {"brindlemark::TimeService", BindingKind::Single, true, {"brindlemark::ITimeService"}, false},
    {"brindlemark::EventService", BindingKind::Single, false, {}, false},
    {"brindlemark::PreferensesService", BindingKind::Single, false, {}, false},
    {"brindlemark::LocalizationService", BindingKind::Single, false, {}, false},
    {"brindlemark::BalanceService", BindingKind::Single, false, {}, false},
};

class MainInstallerTest : public ::testing::Test {
protected:
    // The scene as the application has it during installation: objects still under construction.
    MainInstaller& buildScene(bool withGameManager) {
        if (withGameManager) {
            brindle::GameObject& parent = scene.CreateUnderConstruction("Managers", nullptr);
            scene.CreateUnderConstruction("GameManager", &parent).AddComponent<GameManager>();
        }
        return scene.CreateUnderConstruction("Installer", nullptr).AddComponent<MainInstaller>();
    }

    void expectRows() {
        const std::vector<brindle::BindingInfo> rows = container.Bindings();
        ASSERT_EQ(rows.size(), expectedRows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].type, expectedRows[i].type) << "row " << i;
            EXPECT_EQ(rows[i].kind, expectedRows[i].kind) << rows[i].type;
            EXPECT_EQ(rows[i].withInterfaces, expectedRows[i].withInterfaces) << rows[i].type;
            EXPECT_EQ(rows[i].interfaces, expectedRows[i].interfaces) << rows[i].type;
            EXPECT_EQ(rows[i].eager, expectedRows[i].eager) << rows[i].type;
        }
    }

    brindle::Scene scene;
    brindle::Container container;
};

TEST_F(MainInstallerTest, BindsTheServicesInOrder) {
    brindle::LogCapture log;
    buildScene(true).InstallBindings(container);
    expectRows();
    EXPECT_FALSE(log.Contains(brindle::LogLevel::Error, "GameManager"));
}

TEST_F(MainInstallerTest, WithoutAGameManagerInstallsWithDefaultsAndSaysSo) {
    brindle::LogCapture log;
    buildScene(false).InstallBindings(container);
    expectRows();
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "The scene has no 'GameManager' object"));
}

TEST_F(MainInstallerTest, OneClockUnderBothNamesAndTheGameManagerIsNeverMadeByTheContainer) {
    buildScene(true).InstallBindings(container);
    container.BindInstance(scene.GetTime());
    container.Build();
    EXPECT_EQ(&container.Resolve<ITimeService>(), static_cast<ITimeService*>(&container.Resolve<TimeService>()));
    EXPECT_THROW(container.Resolve<GameManager>(), brindle::ContainerError);
}

}  // namespace
}  // namespace brindlemark
