#pragma once

#include "engine/anim/animator_controller.hpp"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

/// What the animator shows now: the sprite frame and the properties that the current clips animate. A higher
/// layer's clip overrides what lower layers set; properties that no current clip animates are unset and left to
/// the object (a script's fade, for example).
struct AnimatorPose {
    /// Sprite resource name of the current frame; empty when no current clip shows frames.
    std::string sprite;
    std::optional<float> alpha;
    std::optional<float> offsetX;
    std::optional<float> offsetY;
    std::optional<float> scaleX;
    std::optional<float> scaleY;

    bool operator==(const AnimatorPose&) const = default;
};

/// Plays an AnimatorController: parameter values, and per layer the current state with its normalised time
/// (0 at the start of the clip, 1 at its end; it goes on growing: 2.5 is half-way through the third loop of a
/// looping clip, and a clip that does not loop holds its last frame).
///
/// Update order per layer: time advances, events passed fire (queued, see TakeEvents), then the first transition
/// that holds (from-any-state ones first) switches the state, at once, and the new state's events at its start
/// time are queued too. At most one transition per layer per update. Without a controller every call is a no-op
/// and every query answers empty or 0. A plain object: the Animator component drives it.
class AnimatorStateMachine {
public:
    AnimatorStateMachine() = default;
    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

    /// Replaces the controller: parameters to their defaults, each layer to its default state at time 0
    /// (none clears). Queued events are dropped.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }
    bool HasController() const { return controller != nullptr; }

    // Parameters. An unknown name or a parameter of another type is a warning (once per name and controller) and
    // changes nothing; getters answer 0 / false for it.
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    /// Switches a layer to the state at once, at normalisedTime; without a time, a state that is already current
    /// keeps its time and another starts at 0. Layer -1 takes the first layer that has the state. An unknown state
    /// or layer is a warning and changes nothing (false).
    bool Play(std::string_view state, int layer = 0, std::optional<float> normalisedTime = std::nullopt);

    /// Advances every layer by dt seconds (dt <= 0 changes nothing: a stopped clock freezes the animator).
    void Update(float dt);
    /// The events passed since the last call, in order; the caller dispatches them.
    std::vector<AnimationEventDef> TakeEvents();

    /// Global playback speed factor (default 1; negative counts as 0).
    void SetSpeed(float value) { speed = value > 0.0f ? value : 0.0f; }
    float Speed() const { return speed; }

    int LayerCount() const { return static_cast<int>(layers.size()); }
    /// Index of the layer, or -1.
    int LayerIndex(std::string_view name) const;
    /// Name of the layer's current state; empty without a controller or for a bad layer.
    std::string_view CurrentStateName(int layer = 0) const;
    bool IsCurrentState(std::string_view state, int layer = 0) const;
    /// Normalised time of the layer's current state (0 without one).
    float NormalisedTime(int layer = 0) const;
    /// Index of the current frame of the layer's clip, -1 when it shows none.
    int CurrentFrame(int layer = 0) const;
    /// The combined output of all layers.
    AnimatorPose Pose() const;

private:
    struct Layer {
        int state = 0;
        double time = 0.0;
        // Events from here on are still to fire; `includeStart` also fires those exactly at `eventsFrom`.
        double eventsFrom = 0.0;
        bool includeStart = true;
    };

    int parameterIndex(std::string_view name, AnimatorParameterType type, bool forWriting) const;
    void warnOnce(const std::string& message) const;
    bool conditionsHold(const AnimatorTransitionDef& t) const;
    bool exitTimeReached(const AnimatorTransitionDef& t, const AnimatorStateDef& state, double before,
                         double after) const;
    const AnimatorTransitionDef* findTransition(const AnimatorLayerDef& def, const Layer& layer, double before) const;
    void enter(Layer& layer, int state, double time);
    void queueEvents(const AnimatorStateDef& state, Layer& layer);
    double phase(const AnimatorStateDef& state, double time) const;

    std::shared_ptr<const AnimatorController> controller;
    std::vector<float> values;
    std::vector<Layer> layers;
    std::vector<AnimationEventDef> events;
    float speed = 1.0f;
    mutable std::set<std::string, std::less<>> warned;
};

}  // namespace brindle
