#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <memory>
#include <string>

namespace brindle {

/// A loaded object template: the prototype tree, built once from JSON and kept in a holding scene of its own where
/// no component is ever called. Copies are made with TemplateLoader::Instantiate. Immutable once loaded; share it
/// through std::shared_ptr<const Template>.
class Template {
public:
    /// The resource name it was loaded from.
    const std::string& Name() const { return name; }
    /// The prototype's root object (its transform holds the template's own placement).
    const GameObject& Root() const { return *root; }

private:
    friend class TemplateLoader;
    Template(std::string resourceName, std::unique_ptr<Scene> holdingScene, GameObject& rootObject)
        : name(std::move(resourceName)), holding(std::move(holdingScene)), root(&rootObject) {}

    std::string name;
    std::unique_ptr<Scene> holding;
    GameObject* root;
};

}  // namespace brindle
