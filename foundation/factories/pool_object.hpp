#pragma once

#include "engine/scene/component.hpp"

#include <string>

namespace brindlemark {

class PoolFactory;

/// Marks an object as pooled and returns it to its pool; base of the projectile component. The pool factory
/// sets its owner and kind (a template may carry the component already; it is added otherwise).
class PoolObject : public brindle::Component {
public:
    /// The scene tag of the object that hidden pooled objects are moved under.
    static constexpr const char* POOL_CONTAINER_TAG = "PoolContainer";

    /// Sets owner and pool key; owner nullptr detaches the object from any pool.
    void Initialize(PoolFactory* poolFactory, std::string kind);
    /// Returns the object to its pool: moves it under the scene's "PoolContainer" object when there is one, then
    /// asks the owner to deactivate it (an object that its pool does not hold stays active).
    void Hide();

    PoolFactory* Owner() const { return _factory; }
    const std::string& Kind() const { return _kind; }

private:
    PoolFactory* _factory = nullptr;
    std::string _kind;
};

}  // namespace brindlemark
