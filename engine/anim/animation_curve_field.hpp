#pragma once

#include "engine/anim/animation_curve.hpp"
#include "engine/assets/field_traits.hpp"
#include "engine/assets/resource_error.hpp"

#include <string>

namespace brindle {

/// AnimationCurve as a template field: the form of AnimationCurve::FromJson, written back as
/// {"keys": [[time, value, inTangent, outTangent], ...]}.
template <>
struct FieldTraits<AnimationCurve> {
    static bool Read(const TemplateJson& j, AnimationCurve& out, std::string& error) {
        try {
            out = AnimationCurve::FromJson(j, "curve", "");
            return true;
        } catch (const ResourceError& e) {
            error = e.Where().empty() ? e.Detail() : e.Where().substr(1) + ": " + e.Detail();
            return false;
        }
    }
    static TemplateJson Write(const AnimationCurve& curve) {
        TemplateJson keys = TemplateJson::array();
        for (const Keyframe& k : curve.Keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
        return TemplateJson{{"keys", keys}};
    }
};

}  // namespace brindle
