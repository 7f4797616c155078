#pragma once

#include <optional>

namespace brindle {
class GameObject;
}

namespace brindlemark {

struct TutorialModel;

/// The scene side of the tutorial service: the build's switch, the tutorial canvas and the script.
class ITutorialHost {
public:
    virtual ~ITutorialHost() = default;

    /// The scene's "GameManager" exists and lets the tutorial run.
    virtual bool TutorialAllowed() const = 0;
    /// Makes the tutorial canvas and answers the scene object named "Tutorial" (nullptr when there is none).
    virtual brindle::GameObject* CreateTutorialObject() = 0;
    /// The tutorial script; none (with an error line) when it cannot be read.
    virtual std::optional<TutorialModel> LoadScript() = 0;
};

}  // namespace brindlemark
