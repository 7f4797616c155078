#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <vector>

namespace brindlemark {

/// The objects of one kind, in the order they were made. An object is free while its own active flag is off.
class Pool {
public:
    static constexpr int MAX_COUNT = 200;

    /// The first free object, or nullptr. Entries destroyed by someone else are dropped first, with one error line
    /// per call. The object found gets a new generation: handles its previous user kept read as empty.
    brindle::GameObject* GetUnactiveObject();
    /// True while the pool holds fewer than MAX_COUNT objects.
    bool CanAddObject() const { return static_cast<int>(_pool.size()) < _maxCount; }
    void Add(brindle::GameObject& object) { _pool.emplace_back(&object); }
    /// Deactivates the first entry that is object; false when the pool does not hold it.
    bool Hide(const brindle::GameObject& object);
    /// Destroys every object and empties the pool.
    void Clear();

    /// Live objects held.
    std::vector<brindle::GameObject*> Objects() const;
    size_t Count() const { return _pool.size(); }

private:
    std::vector<brindle::Ref<brindle::GameObject>> _pool;
    int _maxCount = MAX_COUNT;
};

}  // namespace brindlemark
