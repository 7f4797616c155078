#pragma once

#include "engine/scene/ref.hpp"
#include "foundation/factories/object_factory.hpp"

#include <memory>

namespace brindlemark {

/// Makes screens and widgets: copies go under the description's parent, by default the default canvas, whatever
/// the position style; a given position becomes the copy's local position on the canvas.
///
/// The default canvas is the scene's default canvas that the container binds as brindle::Canvas (or the one
/// given); without one, copies go to the scene root. Other canvases of the scene (a screen's, the tutorial's)
/// are never taken for it.
class UiFactory : public ObjectFactory {
public:
    explicit UiFactory(FactoryServices services, brindle::GameObject* defaultCanvas = nullptr);
    /// Container factory (see FactoryServices::Resolve); takes the bound brindle::Canvas as default canvas.
    static std::unique_ptr<UiFactory> Create(brindle::Container& container);
    using ObjectFactory::Create;

    /// The default parent of UI copies (nullptr when there is none or it is gone).
    brindle::GameObject* DefaultCanvas() const;

protected:
    brindle::GameObject* handlePrototype(const Prototype& prototype, const FactoryDescription& description) override;

private:
    brindle::Ref<brindle::GameObject> _canvas;
};

}  // namespace brindlemark
