/*
 * Makes UI copies under a parent. The canvas is resolved once, when the factory is created, and
 * held as a Ref that is read again for each copy.
 */
#include "foundation/factories/ui_factory.hpp"

#include "engine/di/container.hpp"
#include "engine/ui/canvas.hpp"

namespace brindlemark {

UiFactory::UiFactory(FactoryServices services, brindle::GameObject* defaultCanvas)
    : ObjectFactory(std::move(services)), _canvas(defaultCanvas) {}

std::unique_ptr<UiFactory> UiFactory::Create(brindle::Container& container) {
    brindle::Canvas* canvas = container.TryResolve<brindle::Canvas>();
    return std::make_unique<UiFactory>(FactoryServices::Resolve(container),
                                       canvas ? &canvas->GetGameObject() : nullptr);
}

brindle::GameObject* UiFactory::DefaultCanvas() const { return _canvas.Get(); }

brindle::GameObject* UiFactory::handlePrototype(const Prototype& prototype, const FactoryDescription& description) {
    brindle::GameObject* parent = description.Parent.Get();
    // The description's own parent wins; with neither parent, makeCopy is handed null.
    if (!parent) parent = DefaultCanvas();
    brindle::GameObject* copy = makeCopy(prototype, parent);
    // Set after parenting because the value is local to the parent; without one, the copy keeps
    // the transform makeCopy gave it.
    if (copy && description.Position) copy->GetTransform().SetLocalPosition(*description.Position);
    return copy;
}

}  // namespace brindlemark
