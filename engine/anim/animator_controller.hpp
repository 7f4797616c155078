#pragma once

#include "engine/anim/animation_curve.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

/// Type of an animator parameter. A trigger is a bool that a transition using it resets when it fires.
enum class AnimatorParameterType { Int = 0, Float = 1, Bool = 2, Trigger = 3 };

/// One parameter of a controller with its starting value.
struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Int;
    /// Starting value: ints and floats as numbers, bools and triggers as 0 or 1.
    float defaultValue = 0.0f;
};

/// How a condition compares its parameter: Equals/NotEqual (ints), Greater/Less (ints and floats), If/IfNot
/// (bools; triggers take If only).
enum class AnimatorConditionMode { Equals = 0, NotEqual = 1, Greater = 2, Less = 3, If = 4, IfNot = 5 };

/// One condition of a transition.
struct AnimatorConditionDef {
    /// Index into the controller's parameters.
    int parameter = 0;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    /// Compared value of Equals, NotEqual, Greater and Less.
    float threshold = 0.0f;
};

/// A change of state. Fires at the first update after which every condition holds and, with an exit time, the
/// source state's normalised time has passed it (an exit time below 1 is met once per loop of a looping state).
struct AnimatorTransitionDef {
    /// Source state index, or ANY_STATE.
    int from = -1;
    /// Target state index.
    int to = 0;
    std::vector<AnimatorConditionDef> conditions;
    /// Normalised exit time, or none.
    std::optional<float> exitTime;
    /// Normalised time at which the target state starts.
    float offset = 0.0f;
    /// A transition from any state may restart the state it leads to (default false).
    bool canTransitionToSelf = false;

    static constexpr int ANY_STATE = -1;
};

/// A call made when a state's normalised time passes `time` (each loop for looping clips): the named handler of a
/// component on the animator's object, with optional arguments.
struct AnimationEventDef {
    /// Normalised time within one loop, 0 to 1.
    float time = 0.0f;
    /// Name of the handler.
    std::string function;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0.0f;
};

/// The clip a state plays: sprite frames shown one after another, and curves of the sprite's alpha, offset and
/// scale over the normalised time of one loop. A state that shows no frames leaves the sprite to lower layers.
struct AnimationClipDef {
    /// Sprite resource names, in order.
    std::vector<std::string> frames;
    /// Frames per second.
    float frameRate = 12.0f;
    /// Seconds of one loop: frames / frameRate, or set in the file (needed for a clip without frames).
    float length = 1.0f;
    /// After its end a looping clip starts again; another holds its last frame (its normalised time keeps growing).
    bool loop = true;
    std::optional<AnimationCurve> alpha;
    std::optional<AnimationCurve> offsetX;
    std::optional<AnimationCurve> offsetY;
    std::optional<AnimationCurve> scaleX;
    std::optional<AnimationCurve> scaleY;
};

/// One state of a layer.
struct AnimatorStateDef {
    std::string name;
    AnimationClipDef clip;
    /// Playback speed factor of this state.
    float speed = 1.0f;
    /// Ordered by time.
    std::vector<AnimationEventDef> events;
};

/// A layer: its own current state; the properties that a higher layer's current clip animates override lower
/// layers'.
struct AnimatorLayerDef {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorStateDef> states;
    /// In file order; from-any-state transitions are tried before the current state's own.
    std::vector<AnimatorTransitionDef> transitions;

    /// Index of the state, or -1.
    int FindState(std::string_view stateName) const;
};

/// An animator controller: parameters and layers, loaded once from a JSON resource and shared (immutable) by every
/// animator that plays it.
///
/// File form (under assets/Animations/):
/// {
///   "parameters": [ {"name": "State", "type": "int", "default": 0}, {"name": "Blink", "type": "trigger"} ],
///   "layers": [ {
///     "name": "Base", "default": "Idle",
///     "states": [ {"name": "Idle", "frames": ["Sprites/Orc/Idle0", ...], "frameRate": 8, "loop": true,
///                  "speed": 1, "length": 0.5, "alpha": curve, "offsetX": curve, "offsetY": curve,
///                  "scaleX": curve, "scaleY": curve,
///                  "events": [ {"time": 0.5, "function": "OnStep", "string": "", "int": 0, "float": 0} ]} ],
///     "transitions": [ {"from": "Idle", "to": "Walk", "conditions": [["State", "==", 1]],
///                       "exitTime": 0.75, "offset": 0, "canTransitionToSelf": false} ]
///   } ]
/// }
/// A transition without "from" leads from any state. Conditions: [int, "==" | "!=" | ">" | "<", number],
/// [float, ">" | "<", number], [bool, "true" | "false"], [trigger]. Curves as AnimationCurve::FromJson, over the
/// normalised time of one loop. Every state named by a transition or as default must exist in the layer.
class AnimatorController {
public:
    /// Reads a controller; a fault (a transition to an unknown state, an unknown parameter, a wrong type...)
    /// throws ResourceError naming `resource` and the JSON path.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::ordered_json& json, std::string resource);

    /// The resource name it was read from.
    const std::string& Name() const { return name; }
    const std::vector<AnimatorParameterDef>& Parameters() const { return parameters; }
    const std::vector<AnimatorLayerDef>& Layers() const { return layers; }
    /// Index of the parameter, or -1.
    int FindParameter(std::string_view parameterName) const;
    /// Index of the layer, or -1.
    int FindLayer(std::string_view layerName) const;
    /// Every sprite name that a clip shows, each once, in first-use order (for content checks).
    std::vector<std::string> SpriteNames() const;

private:
    std::string name;
    std::vector<AnimatorParameterDef> parameters;
    std::vector<AnimatorLayerDef> layers;
};

}  // namespace brindle
