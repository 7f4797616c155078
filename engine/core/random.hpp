#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace brindle {

/// The game's one seeded generator. Draw rules:
/// - Range(float a, float b): uniform, may equal either bound;
/// - Range(int a, int b): uniform whole number, may equal a but never b (a when b <= a);
/// - Chance(p): draws a uniform value in [0, 1] and succeeds when it is below p;
/// - Element(list): uniform over the list;
/// - Shuffle(list): every element draws a fresh Value() as its key, in list order, and the list is ordered by the
///   keys (equal keys keep their order).
class Random {
public:
    explicit Random(uint64_t seed = 1) : engine(seed) {}

    /// Restarts the sequence from a seed (tests, `--seed`).
    void Seed(uint64_t seed) { engine.seed(seed); }

    /// Uniform in [0, 1], both ends included.
    float Value() { return static_cast<float>(engine() >> 11) * (1.0f / 9007199254740991.0f); }

    float Range(float a, float b) { return a + (b - a) * Value(); }

    int Range(int a, int b) {
        if (b <= a) return a;
        std::uniform_int_distribution<int> dist(a, b - 1);
        return dist(engine);
    }

    bool Chance(float p) { return Value() < p; }

    /// Index of a uniformly drawn element; -1 for an empty list.
    template <typename T>
    int ElementIndex(const std::vector<T>& list) {
        return list.empty() ? -1 : Range(0, static_cast<int>(list.size()));
    }

    /// Puts the list in a random order: one key per element (Value(), drawn in list order), then the elements
    /// ordered by their keys. Draws list.size() values.
    template <typename T>
    void Shuffle(std::vector<T>& list) {
        std::vector<std::pair<float, size_t>> keys;
        keys.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) keys.emplace_back(Value(), i);
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> ordered;
        ordered.reserve(list.size());
        for (const auto& key : keys) ordered.push_back(std::move(list[key.second]));
        list = std::move(ordered);
    }

    /// The shared generator of the running game. Tests reseed it; it is never replaced.
    static Random& Shared();

private:
    std::mt19937_64 engine;
};

}  // namespace brindle
