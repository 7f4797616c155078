#pragma once

#include <memory>

namespace brindle {
class AssetIndex;
class Container;
class Scene;
class TemplateLoader;
class TextResources;
}  // namespace brindle

namespace brindlemark {

class ICameraControl;

/// What the object factories work with. The scene, the asset index and the loader must outlive the factory.
struct FactoryServices {
    /// Where copies are made.
    brindle::Scene* Scene = nullptr;
    /// The only way a template name reaches a file: names that are not indexed are missing.
    const brindle::AssetIndex* Assets = nullptr;
    /// Reads and copies templates (shared with the container when it binds one, else the factory's own).
    std::shared_ptr<const brindle::TemplateLoader> Loader;
    /// Gives the sprite filter of new copies; none: point filtering.
    ICameraControl* Camera = nullptr;

    /// From the container: Scene (required), AssetIndex or TextResources (one required), TemplateLoader when bound
    /// (else one over the bound TypeRegistry, which is then required), ICameraControl when bound.
    static FactoryServices Resolve(brindle::Container& container);

private:
    std::shared_ptr<const brindle::TextResources> ownText;
};

}  // namespace brindlemark
