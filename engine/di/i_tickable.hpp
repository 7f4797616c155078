#pragma once

namespace brindle {

/// A service that the container ticks once per rendered frame, on the main thread, in binding order. Only
/// bindings registered with interfaces are ticked (see Container).
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

}  // namespace brindle
