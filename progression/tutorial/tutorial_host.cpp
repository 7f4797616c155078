/*
 * Decides whether the tutorial may run, builds its canvas and loads its script, keeping no state
 * beyond the references it was given.
 */
#include "progression/tutorial/tutorial_host.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/i_factory.hpp"
#include "foundation/game_switches.hpp"
#include "progression/tutorial/tutorial_model.hpp"

#include <string>

namespace brindlemark {

bool TutorialHost::TutorialAllowed() const {
    // A scene without the switches object counts as not allowed.
    const GameSwitches* switches = GameSwitches::FindInScene(scene);
    return switches && switches->ShowTutorial;
}

brindle::GameObject* TutorialHost::CreateTutorialObject() {
    const FactoryDescription description = FactoryDescriptionBuilder::Object(EFactoryType::UI)
                                               .Template(std::string(CANVAS_TEMPLATE))
                                               .AtPosition({0.0f, 0.0f, 0.0f})
                                               .Build();
    // The factory's result is tested only for failure. The object handed back is looked up by name
    // afterwards, because the caller needs TUTORIAL_OBJECT, which carries the presenter.
    if (!objectFactory.Create(description)) {
        brindle::Log::Warning("The tutorial canvas cannot be made from " + description.TemplateName);
        return nullptr;
    }
    return scene.Find(TUTORIAL_OBJECT);
}

std::optional<TutorialModel> TutorialHost::LoadScript() { return TutorialModel::Load(resources); }

}  // namespace brindlemark
