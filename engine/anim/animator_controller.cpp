/*
 * Turns a parsed JSON document into an immutable controller in one pass and stops at the first
 * fault with an error that names its place. FromJson reads the parameters first and then the
 * layers; within a layer the states come before the default state and the transitions. That order
 * matters because names are resolved to vector indices as they are read, and a lookup sees just
 * what is already stored. Reader wraps one JSON object with its path, so the read functions share
 * type checks, fallbacks and fault texts. The finished vectors must keep their order, since
 * conditions and transitions refer to them by index.
 */
#include "engine/anim/animator_controller.hpp"

#include "engine/assets/text_resources.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>

namespace brindle {
namespace {

using Json = nlohmann::ordered_json;

// Reads one JSON object of the file, naming the resource and the path in every fault.
class Reader {
public:
    // Keeps references to the resource name and the JSON, so both must outlive the reader; the
    // path alone is owned. A value that is not an object fails here, which lets the other methods
    // look up keys without checking again.
    Reader(const std::string& resource, const Json& json, std::string where)
        : resource(resource), json(json), where(std::move(where)) {
        if (!json.is_object()) fail("expected an object");
    }

    // Reports a fault of the object as a whole, such as a missing field; failAt adds the key to
    // the path when one field is to blame.
    [[noreturn]] void fail(std::string_view detail) const { TextResources::Fail(resource, where, detail); }
    [[noreturn]] void failAt(std::string_view key, std::string_view detail) const {
        TextResources::Fail(resource, path(key), detail);
    }
    std::string path(std::string_view key) const { return where + "/" + std::string(key); }

    // Refuses keys outside the list, so a misspelled optional field such as "framerate" is a fault
    // instead of silently leaving the default in force.
    void allowOnly(std::initializer_list<std::string_view> keys) const {
        for (const auto& [key, value] : json.items())
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) failAt(key, "unknown field");
    }
    bool has(std::string_view key) const { return json.contains(key); }
    // The lookup on a const JSON object has no defined result for an absent key, so the check must
    // come first. The reference returned points into the document and is valid as long as that is.
    const Json& at(std::string_view key) const {
        if (!json.contains(key)) fail("missing \"" + std::string(key) + "\"");
        return json[std::string(key)];
    }
    // For names and other texts that must say something: an empty string fails just like a wrong
    // type. Fields that may be empty are read through at() instead.
    std::string text(std::string_view key) const {
        const Json& v = at(key);
        if (!v.is_string() || v.get<std::string>().empty()) failAt(key, "expected a non-empty text");
        return v.get<std::string>();
    }
    // The fallback applies to an absent key alone; a present value of the wrong type, null
    // included, is a fault. The range is tested on the double, before narrowing to float could
    // lose it.
    float number(std::string_view key, float fallback) const {
        if (!has(key)) return fallback;
        const Json& v = at(key);
        if (!v.is_number()) failAt(key, "expected a number");
        if (!JsonParser::FitsFloat(v.get<double>())) failAt(key, "number too large: " + v.dump());
        return v.get<float>();
    }
    // Tests how the number is written, not its value: 3 passes, 3.0 is a floating-point number in
    // JSON terms and fails.
    int integer(std::string_view key, int fallback) const {
        if (!has(key)) return fallback;
        const Json& v = at(key);
        if (!v.is_number_integer()) failAt(key, "expected a whole number");
        return v.get<int>();
    }
    bool flag(std::string_view key, bool fallback) const {
        if (!has(key)) return fallback;
        const Json& v = at(key);
        if (!v.is_boolean()) failAt(key, "expected true or false");
        return v.get<bool>();
    }
    // Returns the array inside the document without copying; callers build each element's path
    // themselves from path(key) and the index.
    const Json& array(std::string_view key) const {
        const Json& v = at(key);
        if (!v.is_array()) failAt(key, "expected an array");
        return v;
    }

    const std::string& resource;
    const Json& json;
    std::string where;
};

// Needs no return after the last line because failAt never returns.
AnimatorParameterType parameterType(const Reader& r) {
    const std::string type = r.text("type");
    if (type == "int") return AnimatorParameterType::Int;
    if (type == "float") return AnimatorParameterType::Float;
    if (type == "bool") return AnimatorParameterType::Bool;
    if (type == "trigger") return AnimatorParameterType::Trigger;
    r.failAt("type", "type must be \"int\", \"float\", \"bool\" or \"trigger\", not \"" + type + "\"");
}

AnimatorParameterDef readParameter(const Reader& r) {
    r.allowOnly({"name", "type", "default"});
    AnimatorParameterDef def;
    def.name = r.text("name");
    def.type = parameterType(r);
    // All four types share one float field, so the default is read by the rule of its own type and
    // then converted. A trigger with default true starts out set, and a transition waiting for it
    // can fire at the first update.
    switch (def.type) {
        case AnimatorParameterType::Int:
            def.defaultValue = static_cast<float>(r.integer("default", 0));
            break;
        case AnimatorParameterType::Float:
            def.defaultValue = r.number("default", 0.0f);
            break;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            def.defaultValue = r.flag("default", false) ? 1.0f : 0.0f;
            break;
    }
    return def;
}

// Fills the clip from the same JSON object as its state. It therefore does not call allowOnly;
// readState lists the clip's fields together with its own, and a new clip field must be added
// there too.
void readClip(const Reader& r, AnimationClipDef& clip) {
    if (r.has("frames")) {
        const Json& frames = r.array("frames");
        for (size_t i = 0; i < frames.size(); ++i) {
            // Checked by hand because array elements have no key for Reader::text; the path ends
            // in the index, as in "/layers/0/states/1/frames/2".
            if (!frames[i].is_string() || frames[i].get<std::string>().empty())
                TextResources::Fail(r.resource, r.path("frames") + "/" + std::to_string(i),
                                    "a frame is a sprite resource name");
            clip.frames.push_back(frames[i].get<std::string>());
        }
    }
    clip.frameRate = r.number("frameRate", 12.0f);
    // Must precede the division below, which relies on a positive rate. The negated comparison
    // would also catch a NaN.
    if (!(clip.frameRate > 0.0f)) r.failAt("frameRate", "frameRate must be above 0");
    clip.loop = r.flag("loop", true);
    // Six frames at 12 per second give 0.5 seconds; a clip without frames gets 1 second. A
    // "length" in the file wins over this, and playback then spreads the frames evenly over that
    // length, whatever the frame rate says.
    const float fallback = clip.frames.empty() ? 1.0f : static_cast<float>(clip.frames.size()) / clip.frameRate;
    clip.length = r.number("length", fallback);
    // The state machine divides by the length to advance its normalised time, so zero must not get
    // through.
    if (!(clip.length > 0.0f)) r.failAt("length", "length must be above 0 seconds");
    // An absent curve leaves the optional empty, which is not the same as a constant curve: the
    // pose then keeps the value of the layers below.
    auto curve = [&](std::string_view key, std::optional<AnimationCurve>& out) {
        if (r.has(key)) out = AnimationCurve::FromJson(r.at(key), r.resource, r.path(key));
    };
    curve("alpha", clip.alpha);
    curve("offsetX", clip.offsetX);
    curve("offsetY", clip.offsetY);
    curve("scaleX", clip.scaleX);
    curve("scaleY", clip.scaleY);
}

AnimatorStateDef readState(const Reader& r) {
    r.allowOnly({"name", "frames", "frameRate", "loop", "length", "speed", "alpha", "offsetX", "offsetY", "scaleX",
                 "scaleY", "events"});
    AnimatorStateDef state;
    state.name = r.text("name");
    readClip(r, state.clip);
    state.speed = r.number("speed", 1.0f);
    // Zero is allowed and freezes the state at the time it was entered; negative speeds are
    // refused, so the normalised time does not run backwards through this factor.
    if (!std::isfinite(state.speed) || state.speed < 0.0f) r.failAt("speed", "speed must be 0 or above");
    if (r.has("events")) {
        const Json& events = r.array("events");
        for (size_t i = 0; i < events.size(); ++i) {
            Reader e(r.resource, events[i], r.path("events") + "/" + std::to_string(i));
            e.allowOnly({"time", "function", "string", "int", "float"});
            AnimationEventDef def;
            def.time = e.number("time", 0.0f);
            // Both ends are allowed. The time is relative to one loop, so 0.5 in a clip of 2
            // seconds lies 1 second after the loop starts.
            if (def.time < 0.0f || def.time > 1.0f) e.failAt("time", "an event's time is normalised: 0 to 1");
            def.function = e.text("function");
            // Read without text(), since an empty argument is valid here.
            if (e.has("string")) {
                if (!e.at("string").is_string()) e.failAt("string", "expected a text");
                def.stringParameter = e.at("string").get<std::string>();
            }
            def.intParameter = e.integer("int", 0);
            def.floatParameter = e.number("float", 0.0f);
            state.events.push_back(std::move(def));
        }
        // Events are queued in this order within a loop, so they must be sorted by time. The
        // stable sort keeps events of equal time in file order.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
    }
    return state;
}

// Works on the bare array because a condition is not an object and Reader would refuse it. The
// parameter's type decides which form is valid, so the parameters must already be complete.
AnimatorConditionDef readCondition(const std::string& resource, const Json& json, const std::string& where,
                                   const std::vector<AnimatorParameterDef>& parameters) {
    if (!json.is_array() || json.empty() || !json[0].is_string())
        TextResources::Fail(resource, where, "a condition is [parameter, ...]");
    const std::string name = json[0].get<std::string>();
    const auto found = std::find_if(parameters.begin(), parameters.end(),
                                    [&](const AnimatorParameterDef& p) { return p.name == name; });
    if (found == parameters.end()) TextResources::Fail(resource, where, "unknown parameter '" + name + "'");
    AnimatorConditionDef def;
    // The position in the parameter list replaces the name; the state machine uses the same number
    // to find the current value.
    def.parameter = static_cast<int>(found - parameters.begin());
    // Called just for the types that need it, so a trigger's single-element condition does not
    // fail for lack of a comparison.
    auto op = [&]() -> std::string {
        if (json.size() < 2 || !json[1].is_string())
            TextResources::Fail(resource, where, "parameter '" + name + "' needs a comparison");
        return json[1].get<std::string>();
    };
    // Demands exactly three elements, which also catches surplus ones, as in ["State", "==", 1,
    // 2].
    auto value = [&]() {
        if (json.size() != 3 || !json[2].is_number() || !JsonParser::FitsFloat(json[2].get<double>()))
            TextResources::Fail(resource, where, "parameter '" + name + "' is compared with a number");
        return json[2].get<float>();
    };
    switch (found->type) {
        case AnimatorParameterType::Trigger:
            if (json.size() != 1) TextResources::Fail(resource, where, "a trigger condition is [\"" + name + "\"]");
            def.mode = AnimatorConditionMode::If;
            return def;
        case AnimatorParameterType::Bool: {
            // Expects the text "true" or "false". A JSON true in that place is not a string, so
            // op() reports it.
            const std::string o = json.size() == 2 ? op() : "";
            if (o != "true" && o != "false")
                TextResources::Fail(resource, where, "a bool condition is [\"" + name + "\", \"true\" | \"false\"]");
            def.mode = o == "true" ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
            return def;
        }
        case AnimatorParameterType::Int:
        case AnimatorParameterType::Float: {
            const std::string o = op();
            const bool isInt = found->type == AnimatorParameterType::Int;
            // Equality is open to ints alone: a float parameter with "==" or "!=" matches none of
            // the branches and ends in the fault below.
            if (o == "==" && isInt)
                def.mode = AnimatorConditionMode::Equals;
            else if (o == "!=" && isInt)
                def.mode = AnimatorConditionMode::NotEqual;
            else if (o == ">")
                def.mode = AnimatorConditionMode::Greater;
            else if (o == "<")
                def.mode = AnimatorConditionMode::Less;
            else
                TextResources::Fail(resource, where,
                                    "comparison '" + o + "' does not apply to parameter '" + name + "'");
            def.threshold = value();
            // A threshold of 1.0 passes for an int, 1.5 fails, since no int value could ever equal
            // it.
            if (isInt && def.threshold != std::floor(def.threshold))
                TextResources::Fail(resource, where, "int parameter '" + name + "' is compared with a whole number");
            return def;
        }
    }
    // Each case above returns or fails; this covers the path the language still sees after the
    // switch.
    return def;
}

// Turns a state name into its index or fails. The `what` text starts the message: "transition to"
// gives "transition to unknown state 'Run' (layer 'Base')". Works just for states already stored
// in the layer.
int stateIndex(const Reader& r, std::string_view key, const AnimatorLayerDef& layer, std::string_view what) {
    const std::string name = r.text(key);
    const int index = layer.FindState(name);
    if (index < 0) r.failAt(key, std::string(what) + " unknown state '" + name + "' (layer '" + layer.name + "')");
    return index;
}

AnimatorLayerDef readLayer(const Reader& r, const std::vector<AnimatorParameterDef>& parameters) {
    r.allowOnly({"name", "default", "states", "transitions"});
    AnimatorLayerDef layer;
    layer.name = r.text("name");
    const Json& states = r.array("states");
    if (states.empty()) r.failAt("states", "a layer needs at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        Reader s(r.resource, states[i], r.path("states") + "/" + std::to_string(i));
        AnimatorStateDef state = readState(s);
        // Tested before the state is added, or it would find itself. A duplicate would be
        // unreachable, because FindState returns the first match.
        if (layer.FindState(state.name) >= 0) s.failAt("name", "a second state named '" + state.name + "'");
        layer.states.push_back(std::move(state));
    }
    // Without a "default" the first state in the file is used; index 0 exists because an empty
    // list was refused above.
    layer.defaultState = r.has("default") ? stateIndex(r, "default", layer, "default is the") : 0;
    if (r.has("transitions")) {
        const Json& transitions = r.array("transitions");
        for (size_t i = 0; i < transitions.size(); ++i) {
            Reader t(r.resource, transitions[i], r.path("transitions") + "/" + std::to_string(i));
            t.allowOnly({"from", "to", "conditions", "exitTime", "offset", "canTransitionToSelf"});
            AnimatorTransitionDef def;
            // FindState's "not found" and ANY_STATE are both -1. Because stateIndex fails on an
            // unknown name, a misspelled source cannot turn into a transition from any state.
            def.from =
                t.has("from") ? stateIndex(t, "from", layer, "transition from") : AnimatorTransitionDef::ANY_STATE;
            def.to = stateIndex(t, "to", layer, "transition to");
            if (t.has("conditions")) {
                const Json& conditions = t.array("conditions");
                for (size_t c = 0; c < conditions.size(); ++c)
                    def.conditions.push_back(readCondition(r.resource, conditions[c],
                                                           t.path("conditions") + "/" + std::to_string(c), parameters));
            }
            // Kept as an optional because an exit time of 0 still sets a demand on the playback
            // time, while an absent one sets none.
            if (t.has("exitTime")) {
                def.exitTime = t.number("exitTime", 0.0f);
                if (*def.exitTime < 0.0f) t.failAt("exitTime", "exitTime must not be negative");
            }
            // With neither, nothing would hold the transition back and it would fire at the first
            // update in its source state.
            if (def.conditions.empty() && !def.exitTime) t.fail("a transition needs conditions or an exit time");
            def.offset = t.number("offset", 0.0f);
            def.canTransitionToSelf = t.flag("canTransitionToSelf", false);
            layer.transitions.push_back(std::move(def));
        }
    }
    return layer;
}

}  // namespace

// Linear search over the states stored so far, which is why readLayer can use it on a half-filled
// layer to detect duplicates.
int AnimatorLayerDef::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::ordered_json& json,
                                                                       std::string resource) {
    // Filled through a non-const pointer and returned as a pointer to const, so those who share it
    // cannot change it.
    auto controller = std::shared_ptr<AnimatorController>(new AnimatorController());
    controller->name = std::move(resource);
    // Refers to the stored name, since the parameter has been moved from. The readers below keep
    // this reference, and the controller outlives them.
    const std::string& res = controller->name;
    // The root's path is empty, so its fields are reported as "/parameters" and "/layers".
    Reader root(res, json, "");
    root.allowOnly({"parameters", "layers"});
    if (root.has("parameters")) {
        const Json& list = root.array("parameters");
        for (size_t i = 0; i < list.size(); ++i) {
            Reader p(res, list[i], "/parameters/" + std::to_string(i));
            // Each definition is checked against those before it and then added, so the first use
            // of a name is valid and the second is the one reported.
            AnimatorParameterDef def = readParameter(p);
            if (controller->FindParameter(def.name) >= 0)
                p.failAt("name", "a second parameter named '" + def.name + "'");
            controller->parameters.push_back(std::move(def));
        }
    }
    // Unlike "parameters", this field is required: array() fails if it is missing, and an empty
    // list is refused next.
    const Json& layers = root.array("layers");
    if (layers.empty()) root.failAt("layers", "a controller needs at least one layer");
    for (size_t i = 0; i < layers.size(); ++i) {
        Reader l(res, layers[i], "/layers/" + std::to_string(i));
        AnimatorLayerDef layer = readLayer(l, controller->parameters);
        if (controller->FindLayer(layer.name) >= 0) l.failAt("name", "a second layer named '" + layer.name + "'");
        controller->layers.push_back(std::move(layer));
    }
    return controller;
}

// The index also addresses the state machine's current values, which are stored in the same order.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

// The set decides whether a name is new and the vector keeps the order of first use, which the
// sorted set alone would lose.
std::vector<std::string> AnimatorController::SpriteNames() const {
    std::vector<std::string> names;
    std::set<std::string, std::less<>> seen;
    for (const AnimatorLayerDef& layer : layers)
        for (const AnimatorStateDef& state : layer.states)
            for (const std::string& frame : state.clip.frames)
                if (seen.insert(frame).second) names.push_back(frame);
    return names;
}

}  // namespace brindle
