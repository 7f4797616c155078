#pragma once

#include "engine/anim/animator_controller.hpp"
#include "engine/assets/text_resources.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

/// Loads animator controllers by resource name ("Animations/Characters/Orc") through the text resources, once:
/// later loads of the same name share the result. A missing controller is a warning naming it; a faulty one an
/// error naming the file and the fault (a transition to an unknown state names the state); both answer nullptr, and
/// the object that asked plays no animation. Main thread only. Keeps a reference to the resources, which must
/// outlive it.
class AnimatorControllerLoader {
public:
    explicit AnimatorControllerLoader(const TextResources& resources) : resources(resources) {}

    /// The controller, or nullptr (logged once per name).
    std::shared_ptr<const AnimatorController> Load(std::string_view name);

    /// Reads every controller under the folder (default "Animations/") and returns the faults, each naming its
    /// file; for content checks. Does not log.
    std::vector<std::string> ValidateAll(std::string_view folder = "Animations/") const;

private:
    std::shared_ptr<const AnimatorController> read(const std::string& key) const;

    const TextResources& resources;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
};

}  // namespace brindle
