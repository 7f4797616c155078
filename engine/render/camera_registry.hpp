#pragma once

#include "engine/scene/ref.hpp"

#include <vector>

namespace brindle {

class Camera;
class Scene;

/// The cameras of one scene that are switched on (enabled on an object active in the hierarchy), so that the main
/// camera is found without walking the scene. Kept as an extension of its scene (Scene::Extension): cameras enter
/// in OnEnable and leave in OnDisable. Held by handles, so a camera freed without its OnDisable (the scene's last
/// clean-up) is never handed out. Main thread only.
class CameraRegistry {
public:
    /// The registry of scene, or nullptr while no camera of it has ever been switched on.
    static CameraRegistry* Of(const Scene& scene);

    void Add(Camera& camera);
    /// Unknown cameras are ignored; destroyed ones leave too.
    void Remove(Camera& camera);

    /// The camera tagged Camera::MAIN_CAMERA_TAG, else any camera; of several such, the first in the scene's
    /// depth-first order. Cameras destroyed earlier in the frame are passed over. Not owned; valid for the frame.
    Camera* Main() const;

    /// How many cameras are listed (destroyed ones that have not left yet included).
    size_t Count() const { return cameras.size(); }

private:
    std::vector<Ref<Camera>> cameras;
};

}  // namespace brindle
