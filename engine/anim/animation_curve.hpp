#pragma once

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace brindle {

/// One key of an AnimationCurve: a value at a time with the slopes of the curve arriving at it (inTangent) and
/// leaving it (outTangent), in value units per time unit. A non-finite out-tangent (or in-tangent of the next key)
/// holds the value until the next key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A curve of cubic Hermite segments between keys ordered by time. Outside the keys it is clamped: before the first
/// key it gives the first value, after the last the last value. An empty curve gives 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time (keys of equal time keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// The same value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    /// Sets every key's tangents to the slopes of its neighbouring segments, making each segment a straight line.
    void MakeLinear();

    /// The curve's value at time t (clamped to the keys' range).
    float Evaluate(float t) const;

    /// Adds a key, keeping the keys sorted; returns its index.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }
    /// Time of the first and last key (0 for an empty curve).
    float StartTime() const { return keys.empty() ? 0.0f : keys.front().time; }
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    /// Reads a curve written as {"keys": [[time, value], [time, value, inTangent, outTangent], ...],
    /// "interpolation": "linear" | "smooth"} (default "smooth": Hermite with the given tangents, 0 when a key gives
    /// none) or as the bare array of keys. A fault throws ResourceError naming `resource` and the JSON path `where`.
    static AnimationCurve FromJson(const nlohmann::ordered_json& json, std::string_view resource,
                                   std::string_view where);

private:
    std::vector<Keyframe> keys;
};

}  // namespace brindle
