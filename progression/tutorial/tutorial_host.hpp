#pragma once

#include "progression/tutorial/i_tutorial_host.hpp"

#include <optional>
#include <string_view>

namespace brindle {
class Scene;
class TemplateLoader;
class TextResources;
}  // namespace brindle

namespace brindlemark {

/// The tutorial's scene side in the game: the GameManager's ShowTutorial switch, the canvas template and the
/// built-in script. All three collaborators must outlive the host.
class TutorialHost : public ITutorialHost {
public:
    /// The tutorial canvas: the UI template "TutorialCanvas".
    static constexpr std::string_view CANVAS_TEMPLATE = "Prefabs/ui/tutorialcanvas";
    /// The object of the canvas that carries the presenter.
    static constexpr std::string_view TUTORIAL_OBJECT = "Tutorial";

    TutorialHost(brindle::Scene& scene, const brindle::TemplateLoader& templates,
                 const brindle::TextResources& resources)
        : scene(scene), templates(templates), resources(resources) {}

    bool TutorialAllowed() const override;
    /// Instantiates CANVAS_TEMPLATE at the origin; a missing template is a warning and gives nullptr.
    brindle::GameObject* CreateTutorialObject() override;
    std::optional<TutorialModel> LoadScript() override;

private:
    brindle::Scene& scene;
    const brindle::TemplateLoader& templates;
    const brindle::TextResources& resources;
};

}  // namespace brindlemark
