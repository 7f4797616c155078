#pragma once

namespace brindle {

/// A service that the container disposes when it shuts down, in reverse creation order. Only bindings registered
/// with interfaces are disposed (see Container).
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace brindle
