#include "progression/tutorial/tutorial_host.hpp"

#include "engine/assets/template_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/game_switches.hpp"
#include "progression/tutorial/tutorial_model.hpp"

#include <string>

namespace brindlemark {

bool TutorialHost::TutorialAllowed() const {
    const GameSwitches* switches = GameSwitches::FindInScene(scene);
    return switches && switches->ShowTutorial;
}

brindle::GameObject* TutorialHost::CreateTutorialObject() {
    std::string error;
    const auto prototype = templates.Load(CANVAS_TEMPLATE, &error);
    if (!prototype) {
        brindle::Log::Warning("The tutorial canvas cannot be made: " + error);
        return nullptr;
    }
    brindle::GameObject* canvas = templates.Instantiate(*prototype, scene);
    if (!canvas) return nullptr;
    canvas->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    return scene.Find(TUTORIAL_OBJECT);
}

std::optional<TutorialModel> TutorialHost::LoadScript() { return TutorialModel::Load(resources); }

}  // namespace brindlemark
