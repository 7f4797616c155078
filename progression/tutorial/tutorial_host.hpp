#pragma once

#include "progression/tutorial/i_tutorial_host.hpp"

#include <optional>
#include <string_view>

namespace brindle {
class Scene;
class TextResources;
}  // namespace brindle

namespace brindlemark {

class IFactory;

/// The tutorial's scene side in the game: the GameManager's ShowTutorial switch, the canvas made by the object
/// factory and the built-in script. All three collaborators must outlive the host.
class TutorialHost : public ITutorialHost {
public:
    /// The tutorial canvas: the UI template "TutorialCanvas".
    static constexpr std::string_view CANVAS_TEMPLATE = "TutorialCanvas";
    /// The object of the canvas that carries the presenter.
    static constexpr std::string_view TUTORIAL_OBJECT = "Tutorial";

    TutorialHost(brindle::Scene& scene, IFactory& objectFactory, const brindle::TextResources& resources)
        : scene(scene), objectFactory(objectFactory), resources(resources) {}

    bool TutorialAllowed() const override;
    /// Makes CANVAS_TEMPLATE through the object factory at the origin (injected, its sprites filtered as the
    /// camera wants); a canvas that cannot be made is a warning and gives nullptr.
    brindle::GameObject* CreateTutorialObject() override;
    std::optional<TutorialModel> LoadScript() override;

private:
    brindle::Scene& scene;
    IFactory& objectFactory;
    const brindle::TextResources& resources;
};

}  // namespace brindlemark
