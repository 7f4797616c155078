#pragma once

#include "engine/core/vector2.hpp"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace brindle {

class Transform;

/// A digest of everything that the layout of an interface subtree reads: which objects are active, in what order,
/// their rectangles and Transform places, the sizes that their texts, images and layout elements report, and the
/// settings of their layout groups, fitters and scroll views. Taken after a layout, it says whether laying out
/// again could change anything: when the next digest is the same, the layout of the last pass still holds.
/// Main thread only.
class LayoutSignature {
public:
    /// The digest of the subtree under root, inactive objects skipped (as layout skips them); `seed` folds in what
    /// lies outside the subtree (the scene's structure version, the screen size).
    static uint64_t Of(Transform& root, uint64_t seed);

    /// Folds a value in (plain values only: numbers, enums, flags, vectors).
    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) hash = (hash ^ byte) * PRIME;
    }
    void Add(Vector2 value) {
        Add(value.x);
        Add(value.y);
    }
    uint64_t Value() const { return hash; }

private:
    static constexpr uint64_t PRIME = 1099511628211ull;
    void walk(Transform& transform);

    uint64_t hash = 14695981039346656037ull;
};

}  // namespace brindle
