#include "battle/pathfinding/pathfinding_types.hpp"
#include "engine/app/application.hpp"
#include "engine/app/command_line.hpp"
#include "engine/physics/simulation_systems.hpp"
#include "engine/render/render_types.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_type_registration.hpp"
#include "foundation/foundation_types.hpp"
#include "progression/progression_types.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

// The folder of the running executable, where an installed game keeps its assets.
std::filesystem::path executableDir(const char* argv0) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return std::filesystem::absolute(argv0, ec).parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    const brindle::CommandLine commandLine;
    const auto parsed = commandLine.Parse(argc, argv);
    if (parsed.ExitCode) {
        std::fputs(parsed.Message.c_str(), *parsed.ExitCode == 0 ? stdout : stderr);
        return *parsed.ExitCode;
    }
    brindle::Application app(parsed.Config, executableDir(argc > 0 ? argv[0] : "brindlemark"));
    brindle::registerRenderTypes(app.Types());
    brindle::registerEngineUiTypes(app.Types());
    brindle::addSimulationSystems(app);
    brindlemark::registerPathfindingTypes(app.Types());
    app.AddSystem([](brindle::Application& a) { return brindle::UiSystem::Create(a.GetScene(), a.EngineContainer()); });
    brindlemark::registerFoundationTypes(app.Types());
    brindlemark::registerProgressionTypes(app.Types());
    return app.Run();
}
