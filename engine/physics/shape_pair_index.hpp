#pragma once

#include "engine/physics/physics_world.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brindle {

/// An ordered pair of shapes -> a number (the trigger tracker's pair slots), found in constant time. Open addressing
/// with linear probing over a power-of-two table that grows at half full and never shrinks, so that a steady
/// number of pairs allocates nothing. World-internal (keys are the world's shape records). Main thread only.
class ShapePairIndex {
public:
    using Shape = PhysicsWorld::Shape;
    static constexpr uint32_t NONE = UINT32_MAX;

    /// The value of (a, b), or NONE. (a, b) and (b, a) are different keys.
    uint32_t Find(const Shape* a, const Shape* b) const;
    /// Adds (a, b) with its value; the key must not be there yet. Neither shape may be null.
    void Insert(const Shape* a, const Shape* b, uint32_t value);
    /// Removes (a, b); an absent key is ignored.
    void Erase(const Shape* a, const Shape* b);
    /// Number of keys held.
    size_t Size() const { return count; }

private:
    struct Entry {
        const Shape* a = nullptr;  // none: a free entry
        const Shape* b = nullptr;
        uint32_t value = NONE;
    };

    size_t home(const Shape* a, const Shape* b) const;
    void grow();

    std::vector<Entry> entries;
    size_t count = 0;
};

}  // namespace brindle
