#pragma once

namespace brindle {

class Container;

/// A scene component that binds the game's services when its scene starts. The application runs every installer
/// of the loaded scene (in scene order) after the scene's objects are built and before any of them is injected or
/// receives Awake; then it builds the container. The objects are still under construction at that time, so
/// Scene::Find does not see them yet: walk Scene::Roots() to reach other objects of the scene.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace brindle
