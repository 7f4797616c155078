#pragma once

#include "engine/app/engine_system.hpp"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class Animator;
class AnimatorControllerLoader;
class Scene;
class SpriteLibrary;
class TextResources;

/// Advances every enabled Animator of one scene in the frame's Update phase by the scene's game time (scaled:
/// nothing moves while the time scale is 0), or by real time for animators in UnscaledTime mode. The same with or
/// without a window.
///
/// Construct it with its scene: it adds itself to that scene's systems and animators find it through Of(scene).
/// The loader resolves controller names and the sprite library turns frame names into sprites; either may be null
/// (no controller by name, respectively frames only readable through Animator::Pose); both must outlive it.
/// Destroy the scene first; a system destroyed before its scene must first be taken out of it
/// (Scene::RemoveSystem): its destructor does not touch the scene. Its animators then stop. Main thread only.
class AnimatorSystem final : public EngineSystem {
public:
    AnimatorSystem(Scene& scene, AnimatorControllerLoader* loader, SpriteLibrary* sprites);
    /// The same with a loader of its own over the resources (which must outlive the system).
    AnimatorSystem(Scene& scene, const TextResources& resources, SpriteLibrary* sprites);
    ~AnimatorSystem() override;
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    /// The animator system of the scene, or nullptr.
    static AnimatorSystem* Of(const Scene& scene);

    AnimatorControllerLoader* Loader() const { return loader; }
    SpriteLibrary* Sprites() const { return sprites; }

    void Update(Scene& scene) override;

    // ---- for Animator -------------------------------------------------------------------------------------------
    void Add(Animator& animator);
    void Remove(Animator& animator);
    /// True the first time a fault with that key (controller and event name) is reported in this scene.
    bool FirstReport(std::string_view key) { return reported.emplace(key).second; }

private:
    Scene& scene;
    std::unique_ptr<AnimatorControllerLoader> ownLoader;
    AnimatorControllerLoader* loader;
    SpriteLibrary* sprites;
    std::vector<Animator*> animators;
    bool updating = false;
    bool holes = false;
    std::set<std::string, std::less<>> reported;
};

}  // namespace brindle
