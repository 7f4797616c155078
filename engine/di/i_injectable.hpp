#pragma once

namespace brindle {

class Container;

/// A scene component, factory-made object or service that takes its collaborators from the container. Inject is
/// called once: for a scene component before its creation step, for a single binding right after construction.
/// Keep what you resolve (references stay valid while the container lives); do not keep the container itself
/// unless you create objects on demand (factories).
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(Container& container) = 0;
};

}  // namespace brindle
