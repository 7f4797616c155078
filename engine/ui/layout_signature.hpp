#pragma once

#include "engine/core/vector2.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>

namespace brindle {

class GameObject;
class RectTransform;
class Transform;

/// A digest of everything that the layout of an interface subtree reads: which objects are active, in what order,
/// their rectangles and Transform places, the sizes that their texts, images and layout elements report, and the
/// settings of their layout groups, fitters and scroll views. Taken after a layout, it says whether laying out
/// again could change anything: when the next digest is the same, the layout of the last pass still holds.
/// Main thread only.
class LayoutSignature {
public:
    /// Finds the rectangle of an object (nullptr for none); the layout's own cache of them, where it has one.
    using RectLookup = std::function<const RectTransform*(const GameObject&)>;

    /// The digest of the subtree under root, inactive objects skipped (as layout skips them); `seed` folds in what
    /// lies outside the subtree (the scene's structure version, the screen size). `rectOf` finds each object's
    /// rectangle; without it the object's components are searched.
    static uint64_t Of(Transform& root, uint64_t seed, const RectLookup& rectOf = nullptr);

    /// Folds a value in (plain values only: numbers, enums, flags, vectors).
    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        // Eight bytes at a time: the digest is taken of every interface element in every frame.
        for (size_t at = 0; at < sizeof(T); at += sizeof(uint64_t)) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + at, std::min(sizeof(uint64_t), sizeof(T) - at));
            mix(word);
        }
    }
    void Add(Vector2 value) {
        Add(value.x);
        Add(value.y);
    }
    uint64_t Value() const { return hash; }

private:
    static constexpr uint64_t PRIME = 1099511628211ull;
    // Each step is one-to-one in both the digest so far and the word, so changing any one value always changes
    // the digest; the shift carries high bits down, which the multiplication alone never does.
    void mix(uint64_t word) {
        hash = (hash ^ word) * PRIME;
        hash ^= hash >> 32;
    }
    void walk(Transform& transform, const RectLookup& rectOf);

    uint64_t hash = 14695981039346656037ull;
};

}  // namespace brindle
