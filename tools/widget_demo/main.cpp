// Shows the widget demo screen (assets/Prefabs/Demo/WidgetDemo.json) in a window, or headless with --screenshot:
// a sliced panel, a Cyrillic title with a colour tag, a dial filled to 0.3 and a scroll view of buttons over
// figures.
#include "engine/app/application.hpp"
#include "engine/app/command_line.hpp"
#include "engine/render/render_types.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_type_registration.hpp"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

using namespace brindle;

int main(int argc, char** argv) {
    const CommandLine commandLine;
    const auto parsed = commandLine.Parse(argc, argv);
    if (parsed.ExitCode) {
        std::fputs(parsed.Message.c_str(), *parsed.ExitCode == 0 ? stdout : stderr);
        return *parsed.ExitCode;
    }
    Application app(parsed.Config, Application::ExecutableDir(argc > 0 ? argv[0] : "widget_demo"));
    registerRenderTypes(app.Types());
    registerEngineUiTypes(app.Types());
    app.AddSystem([](Application& a) { return UiSystem::Create(a.GetScene(), a.EngineContainer()); });
    app.SetSceneBuilder([](Application& a) -> std::vector<GameObject*> {
        std::string error;
        const auto prototype = a.Templates().Load("Prefabs/Demo/WidgetDemo", &error);
        if (!prototype) throw std::runtime_error("the demo template did not load: " + error);
        GameObject* root = a.Templates().Instantiate(*prototype, a.GetScene());
        if (!root) throw std::runtime_error("the demo template could not be copied");
        return {root};
    });
    return app.Run();
}
