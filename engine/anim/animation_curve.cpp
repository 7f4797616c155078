/*
 * Builds curves from code or JSON and samples them as cubic Hermite segments. Sampling finds its
 * segment by binary search, so it relies on the keys staying in time order: the constructor sorts,
 * AddKey inserts in place and FromJson rejects falling times. Straight lines have no path of their
 * own; MakeLinear writes slopes into the tangents and the same cubic then yields a line.
 */
#include "engine/anim/animation_curve.hpp"

#include "engine/assets/text_resources.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace brindle {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyList) : keys(std::move(keyList)) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    AnimationCurve curve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
    curve.MakeLinear();
    return curve;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) { return Linear(t0, value, t1, value); }

// Overwrites all tangents, including any given by hand, and has to run again after a key is added.
void AnimationCurve::MakeLinear() {
    for (size_t i = 0; i < keys.size(); ++i) {
        auto slope = [this](size_t a, size_t b) {
            const float dt = keys[b].time - keys[a].time;
            // Keys sharing a time form a jump with no finite slope, so 0 avoids the division by
            // zero.
            return dt > 0.0f ? (keys[b].value - keys[a].value) / dt : 0.0f;
        };
        keys[i].inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
        keys[i].outTangent = i + 1 < keys.size() ? slope(i, i + 1) : 0.0f;
    }
}

int AnimationCurve::AddKey(Keyframe key) {
    // A key whose time is already present goes after its equals, matching the order the stable
    // sort gives.
    auto at =
        std::upper_bound(keys.begin(), keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    // Taken before the insert, which may reallocate and invalidate the iterator.
    const auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    // NaN has to be caught here: it fails every comparison, so the search below would return
    // end().
    if (std::isnan(t) || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The first key whose time is above t ends the segment.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Keyframe& k) { return time < k.time; });
    // The clamps above guarantee a key on both sides of t. With several keys at exactly t, k0 is
    // the last of them, so the later value wins at a jump.
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per time unit, hence the factor dt. From (0, 0) to (2, 10) with slopes 5, t =
    // 0.5 gives s = 0.25 and 1.40625 + 1.5625 - 0.46875 = 2.5, on the line.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::ordered_json& json, std::string_view resource,
                                        std::string_view where) {
    const nlohmann::ordered_json* list = &json;
    bool linear = false;
    std::string keysWhere(where);
    if (json.is_object()) {
        for (const auto& [key, value] : json.items())
            if (key != "keys" && key != "interpolation")
                TextResources::Fail(resource, std::string(where) + "/" + key, "unknown curve field");
        if (!json.contains("keys")) TextResources::Fail(resource, where, "a curve needs \"keys\"");
        list = &json["keys"];
        keysWhere += "/keys";
        if (json.contains("interpolation")) {
            const auto& mode = json["interpolation"];
            if (mode == "linear")
                linear = true;
            else if (mode != "smooth")
                TextResources::Fail(resource, std::string(where) + "/interpolation",
                                    "interpolation must be \"linear\" or \"smooth\"");
        }
    }
    if (!list->is_array() || list->empty())
        TextResources::Fail(resource, keysWhere, "a curve needs a non-empty array of keys");
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& k = (*list)[i];
        const std::string at = keysWhere + "/" + std::to_string(i);
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            TextResources::Fail(resource, at, "a key is [time, value] or [time, value, inTangent, outTangent]");
        // Checked as a double first, since the narrowing to float below would not report an
        // overflow.
        for (const auto& n : k)
            if (!n.is_number() || !JsonParser::FitsFloat(n.get<double>()))
                TextResources::Fail(resource, at, "key entries must be numbers within the range of a float");
        Keyframe key{k[0].get<float>(), k[1].get<float>(), 0.0f, 0.0f};
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        // The constructor would silently sort such keys; equal times pass, as they make a jump.
        if (!keys.empty() && key.time < keys.back().time)
            TextResources::Fail(resource, at, "key times must not decrease");
        keys.push_back(key);
    }
    AnimationCurve curve(std::move(keys));
    // Linear mode replaces even tangents written out in four-entry keys.
    if (linear) curve.MakeLinear();
    return curve;
}

}  // namespace brindle
