/*
 * Plays a shared controller for one object: it holds the parameter values, each layer's current
 * state and time, and a queue of events that have come due. SetController builds values and layers
 * in the controller's order, so one index serves both sides. Update advances each layer, queues
 * the events passed and then takes at most one transition per layer. Callers set parameters before
 * Update, then collect the events with TakeEvents and read the result through Pose. Without a
 * controller the setters do nothing and the queries give neutral answers.
 */
#include "engine/anim/animator_state_machine.hpp"

#include "engine/core/log.hpp"

#include <algorithm>
#include <cmath>

namespace brindle {
namespace {

// A very long frame must not make a looping clip queue its events thousands of times.
constexpr int MAX_EVENT_LOOPS_PER_UPDATE = 64;

const char* typeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> c) { SetController(std::move(c)); }

// Starts over: values return to their defaults, events still queued from the previous controller
// are dropped, and a null controller leaves the machine idle.
void AnimatorStateMachine::SetController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    values.clear();
    layers.clear();
    events.clear();
    if (!controller) return;
    for (const AnimatorParameterDef& p : controller->Parameters()) values.push_back(p.defaultValue);
    for (const AnimatorLayerDef& def : controller->Layers()) {
        Layer layer;
        // No event is queued yet; one at time 0 of the default state comes with the first Update.
        enter(layer, def.defaultState, 0.0);
        layers.push_back(layer);
    }
}

// The message text itself is the key, so a setter called each frame with a wrong name logs once,
// while a different fault still gets its own line.
void AnimatorStateMachine::warnOnce(const std::string& message) const {
    if (warned.insert(message).second) Log::Warning(message);
}

// Gives the index of a parameter whose type suits the call, or -1, which setters ignore and
// getters answer with zero or false. Ints and floats are not converted into each other: GetFloat
// on an int parameter warns and yields 0.
int AnimatorStateMachine::parameterIndex(std::string_view name, AnimatorParameterType type, bool forWriting) const {
    if (!controller) return -1;
    const int index = controller->FindParameter(name);
    if (index < 0) {
        warnOnce("Animator controller '" + controller->Name() + "' has no parameter '" + std::string(name) + "'");
        return -1;
    }
    const AnimatorParameterType actual = controller->Parameters()[index].type;
    const bool boolish = (actual == AnimatorParameterType::Bool || actual == AnimatorParameterType::Trigger) &&
                         (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger);
    // Reading a trigger as a bool is harmless; writing one through the other's setter is a mistake in code.
    if (actual != type && !(boolish && !forWriting)) {
        warnOnce("Animator controller '" + controller->Name() + "': parameter '" + std::string(name) + "' is " +
                 typeName(actual) + ", not " + typeName(type));
        return -1;
    }
    return index;
}

// Values of all types are held as floats, which lets conditions compare them without looking at
// the type.
void AnimatorStateMachine::SetInteger(std::string_view name, int value) {
    const int i = parameterIndex(name, AnimatorParameterType::Int, true);
    if (i >= 0) values[i] = static_cast<float>(value);
}

int AnimatorStateMachine::GetInteger(std::string_view name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Int, false);
    return i >= 0 ? static_cast<int>(values[i]) : 0;
}

void AnimatorStateMachine::SetFloat(std::string_view name, float value) {
    const int i = parameterIndex(name, AnimatorParameterType::Float, true);
    if (i >= 0) values[i] = value;
}

float AnimatorStateMachine::GetFloat(std::string_view name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Float, false);
    return i >= 0 ? values[i] : 0.0f;
}

void AnimatorStateMachine::SetBool(std::string_view name, bool value) {
    const int i = parameterIndex(name, AnimatorParameterType::Bool, true);
    if (i >= 0) values[i] = value ? 1.0f : 0.0f;
}

bool AnimatorStateMachine::GetBool(std::string_view name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Bool, false);
    return i >= 0 && values[i] != 0.0f;
}

// The trigger stays set across updates until a transition that uses it fires or ResetTrigger
// clears it.
void AnimatorStateMachine::SetTrigger(std::string_view name) {
    const int i = parameterIndex(name, AnimatorParameterType::Trigger, true);
    if (i >= 0) values[i] = 1.0f;
}

void AnimatorStateMachine::ResetTrigger(std::string_view name) {
    const int i = parameterIndex(name, AnimatorParameterType::Trigger, true);
    if (i >= 0) values[i] = 0.0f;
}

bool AnimatorStateMachine::HasParameter(std::string_view name) const {
    return controller && controller->FindParameter(name) >= 0;
}

// A negative layer means the first layer that has the state. The switch happens at once, without
// regard to transitions, but events of the new state wait for the next Update.
bool AnimatorStateMachine::Play(std::string_view state, int layer, std::optional<float> normalisedTime) {
    if (!controller) return false;
    const auto& defs = controller->Layers();
    if (layer < 0) {
        for (size_t i = 0; i < defs.size() && layer < 0; ++i)
            if (defs[i].FindState(state) >= 0) layer = static_cast<int>(i);
    }
    // Also catches a failed search, which leaves the layer negative.
    if (layer < 0 || layer >= static_cast<int>(defs.size())) {
        warnOnce("Animator controller '" + controller->Name() + "' has no layer " + std::to_string(layer) +
                 " with a state '" + std::string(state) + "'");
        return false;
    }
    const int index = defs[layer].FindState(state);
    if (index < 0) {
        warnOnce("Animator controller '" + controller->Name() + "' has no state '" + std::string(state) +
                 "' in layer '" + defs[layer].name + "'");
        return false;
    }
    Layer& l = layers[layer];
    // Asking for the current state without a time lets it play on, so this can be called each
    // frame. With a time given, even the current state restarts there.
    if (!normalisedTime && l.state == index) return true;
    enter(l, index, normalisedTime ? std::max(0.0f, *normalisedTime) : 0.0);
    return true;
}

// The event marks must move with the time. If eventsFrom stayed at 3.2 while the time went back to
// 0, queueEvents would see an interval running backwards and skip the events at the start.
void AnimatorStateMachine::enter(Layer& layer, int state, double time) {
    layer.state = state;
    layer.time = time;
    layer.eventsFrom = time;
    layer.includeStart = true;
}

// All conditions must hold; an empty list holds too, leaving the decision to the exit time.
bool AnimatorStateMachine::conditionsHold(const AnimatorTransitionDef& t) const {
    for (const AnimatorConditionDef& c : t.conditions) {
        const float v = values[c.parameter];
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::Equals:
                holds = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = v != c.threshold;
                break;
            case AnimatorConditionMode::Greater:
                holds = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = v < c.threshold;
                break;
            case AnimatorConditionMode::If:
                holds = v != 0.0f;
                break;
            case AnimatorConditionMode::IfNot:
                holds = v == 0.0f;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool AnimatorStateMachine::exitTimeReached(const AnimatorTransitionDef& t, const AnimatorStateDef& state, double before,
                                           double after) const {
    if (!t.exitTime) return true;
    const double e = *t.exitTime;
    // Here the time keeps growing past the exit point, so once reached it stays reached and the
    // transition can wait for its conditions.
    if (!state.clip.loop || e >= 1.0) return after >= e;
    // Below 1 on a looping clip the exit point comes once per loop: some k + e must lie in (before, after].
    const double k = std::floor(after - e);
    // With e = 0.75, a step from 1.7 to 1.8 gives k = 1 and the exit point 1.75, which was just
    // passed. The next step to 1.9 finds 1.75 again, but it now lies before the step, so the
    // conditions must wait for 2.75. A negative k means the first exit point is still ahead.
    return k >= 0.0 && k + e > before;
}

// The first match wins: from-any transitions in file order, then those of the current state. An
// exit time on a from-any transition is measured against whichever state is playing.
const AnimatorTransitionDef* AnimatorStateMachine::findTransition(const AnimatorLayerDef& def, const Layer& layer,
                                                                  double before) const {
    const AnimatorStateDef& state = def.states[layer.state];
    for (int pass = 0; pass < 2; ++pass) {
        const bool anyPass = pass == 0;
        for (const AnimatorTransitionDef& t : def.transitions) {
            const bool fromAny = t.from == AnimatorTransitionDef::ANY_STATE;
            if (fromAny != anyPass) continue;
            if (!fromAny && t.from != layer.state) continue;
            // Without this, a from-any transition whose bool condition stays true would restart
            // its target at each update.
            if (fromAny && t.to == layer.state && !t.canTransitionToSelf) continue;
            if (conditionsHold(t) && exitTimeReached(t, state, before, layer.time)) return &t;
        }
    }
    return nullptr;
}

// Maps the growing time to a place in the clip: 2.25 becomes 0.25 in a looping clip and 1.0 in one
// that plays once.
double AnimatorStateMachine::phase(const AnimatorStateDef& state, double time) const {
    if (!state.clip.loop) return std::clamp(time, 0.0, 1.0);
    return time - std::floor(time);
}

// Queues the events after eventsFrom up to and including the current time. Leaving out the start
// keeps an event from being queued twice by adjoining steps; includeStart lets it in once, right
// after a state is entered.
void AnimatorStateMachine::queueEvents(const AnimatorStateDef& state, Layer& layer) {
    const double from = layer.eventsFrom;
    const double to = layer.time;
    const bool includeStart = layer.includeStart;
    // Moved on before the early return, so the marks also advance when there is nothing to queue.
    layer.eventsFrom = to;
    layer.includeStart = false;
    if (state.events.empty() || to < from) return;
    auto passes = [&](double at) { return (at > from || (includeStart && at == from)) && at <= to; };
    if (!state.clip.loop) {
        for (const AnimationEventDef& e : state.events)
            if (passes(e.time)) events.push_back(e);
        return;
    }
    const double first = std::floor(from);
    // Event times repeat in each loop as k + time. A step from 0.9 to 1.2 looks at loops 0 and 1,
    // and an event at 0.1 is found at 1.1. Loops beyond the limit are skipped for good, because
    // the mark has already moved on.
    const double last = std::min(std::floor(to), first + MAX_EVENT_LOOPS_PER_UPDATE);
    for (double k = first; k <= last; k += 1.0)
        for (const AnimationEventDef& e : state.events)
            if (passes(k + e.time)) events.push_back(e);
}

void AnimatorStateMachine::Update(float dt) {
    // A zero, negative or NaN step changes nothing, so no transition fires and no event is queued
    // during a pause.
    if (!controller || !(dt > 0.0f)) return;
    const auto& defs = controller->Layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        const AnimatorLayerDef& def = defs[i];
        Layer& layer = layers[i];
        const AnimatorStateDef& state = def.states[layer.state];
        const double before = layer.time;
        // Time counts in clip lengths, not seconds: 0.1 seconds of a clip of 0.5 seconds adds 0.2
        // at normal speed.
        layer.time += static_cast<double>(dt) * speed * state.speed / state.clip.length;
        // Runs before the transition search, so events passed in this step are still queued when
        // the state is left in the same step.
        queueEvents(state, layer);
        const AnimatorTransitionDef* t = findTransition(def, layer, before);
        if (!t) continue;
        // Triggers used by the transition are consumed here. The values are shared by all layers,
        // so a later layer no longer sees the trigger in this update.
        for (const AnimatorConditionDef& c : t->conditions)
            if (controller->Parameters()[c.parameter].type == AnimatorParameterType::Trigger) values[c.parameter] = 0;
        // The new state starts exactly at the offset; time left over beyond the exit point is not
        // carried across.
        enter(layer, t->to, t->offset);
        // Start and end are equal here, so this queues just events lying exactly at the offset.
        // The state is looked up again because `state` still refers to the old one.
        queueEvents(def.states[layer.state], layer);
    }
}

// Swapping empties the queue before the caller handles the events, so a handler that changes the
// machine does not disturb the list being walked.
std::vector<AnimationEventDef> AnimatorStateMachine::TakeEvents() {
    std::vector<AnimationEventDef> taken;
    taken.swap(events);
    return taken;
}

int AnimatorStateMachine::LayerIndex(std::string_view name) const {
    return controller ? controller->FindLayer(name) : -1;
}

// The view points into the controller's own text and must not be kept after the controller is
// gone. An invalid layer gives an empty view.
std::string_view AnimatorStateMachine::CurrentStateName(int layer) const {
    if (!controller || layer < 0 || layer >= LayerCount()) return {};
    return controller->Layers()[layer].states[layers[layer].state].name;
}

// The range is tested here as well, since the empty answer for an invalid layer would otherwise
// match an empty state name.
bool AnimatorStateMachine::IsCurrentState(std::string_view state, int layer) const {
    return controller && layer >= 0 && layer < LayerCount() && CurrentStateName(layer) == state;
}

// Not wrapped: 2.25 means a quarter into the third loop.
float AnimatorStateMachine::NormalisedTime(int layer) const {
    if (!controller || layer < 0 || layer >= LayerCount()) return 0.0f;
    return static_cast<float>(layers[layer].time);
}

int AnimatorStateMachine::CurrentFrame(int layer) const {
    if (!controller || layer < 0 || layer >= LayerCount()) return -1;
    const AnimatorStateDef& state = controller->Layers()[layer].states[layers[layer].state];
    const int count = static_cast<int>(state.clip.frames.size());
    if (count == 0) return -1;
    // A phase of 0.6 with four frames gives 2.4, so frame 2. A finished clip that does not loop
    // has phase 1.0 and would give 4; the clamp below holds it at the last frame, 3.
    const int index = static_cast<int>(std::floor(phase(state, layers[layer].time) * count));
    return std::clamp(index, 0, count - 1);
}

AnimatorPose AnimatorStateMachine::Pose() const {
    AnimatorPose pose;
    if (!controller) return pose;
    // Layers are applied from first to last and overwrite just what their current clip provides.
    // If layer 1 has an alpha curve but no frames, the sprite of layer 0 stays and its alpha is
    // replaced.
    for (int i = 0; i < LayerCount(); ++i) {
        const AnimatorStateDef& state = controller->Layers()[i].states[layers[i].state];
        const AnimationClipDef& clip = state.clip;
        const float at = static_cast<float>(phase(state, layers[i].time));
        const int frame = CurrentFrame(i);
        if (frame >= 0) pose.sprite = clip.frames[frame];
        if (clip.alpha) pose.alpha = clip.alpha->Evaluate(at);
        if (clip.offsetX) pose.offsetX = clip.offsetX->Evaluate(at);
        if (clip.offsetY) pose.offsetY = clip.offsetY->Evaluate(at);
        if (clip.scaleX) pose.scaleX = clip.scaleX->Evaluate(at);
        if (clip.scaleY) pose.scaleY = clip.scaleY->Evaluate(at);
    }
    return pose;
}

}  // namespace brindle
