#pragma once

#include "engine/anim/animator_state_machine.hpp"
#include "engine/scene/component.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brindle {

class AnimatorSystem;
class TypeRegistry;

/// Which clock advances an animator.
enum class AnimatorUpdateMode {
    /// The scene's game time: a time scale of 0 freezes it.
    Normal = 0,
    /// Real time: it plays on while the game is stopped (pausing screens, the tactical pause, the tutorial).
    UnscaledTime = 1,
};

/// Plays an animator controller on its object. The AnimatorSystem of the scene advances it once per frame by the
/// scene's game time (so a time scale of 0 freezes it) or, in UnscaledTime mode, by real time; headless or not.
/// After each advance the animator
///  - offers the events that were passed to the object's IAnimationEventReceiver components (in order);
///  - writes what the current clips animate: the sprite frame and the alpha of the object's SpriteRenderer, the
///    offset as a change of the object's local position (so code may move the object too), the scale as the
///    object's local x and y scale. What no current clip animates is left alone.
///  - on an interface element (no SpriteRenderer), the sprite frame goes to its Image (as its sprite key) and the
///    alpha to its CanvasGroup when it has one (fading the whole element), else to its Graphic's tint.
///
/// The controller is named by its resource name (template field "controller"; loaded when the animator wakes or
/// when the name is set). A missing controller is a warning naming it; the object then simply does not animate.
/// Disabling the animator stops it where it is; enabling it again goes on from there. Deactivating its object
/// sends it back to the default states with default parameters (unless RestartOnActivate is off), so that a hint
/// or banner shown again starts from its beginning.
class Animator final : public Component {
public:
    /// The clock it runs on (template field "updateMode": "Normal" or "UnscaledTime"; Normal by default).
    AnimatorUpdateMode UpdateMode() const { return updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode = mode; }
    /// Whether an object made active again starts from the default states (template field "restartOnActivate";
    /// on by default). Off: it goes on where it stood.
    bool RestartOnActivate() const { return restartOnActivate; }
    void SetRestartOnActivate(bool value) { restartOnActivate = value; }
    /// Back to every layer's default state at time 0 with default parameters (queued events are dropped); the
    /// speed is kept.
    void Restart();

    /// Resource name of the controller ("Animations/Characters/Orc"); empty for none.
    const std::string& ControllerName() const { return controllerName; }
    /// Swaps the controller by resource name (at once when the animator is awake, else when it wakes); the
    /// parameters go back to their defaults and every layer to its default state.
    void SetController(std::string_view resourceName);
    /// Swaps the controller for one made in code (its resource name becomes the controller's name).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    bool HasController() const { return machine.HasController(); }

    // Parameters and states: see AnimatorStateMachine.
    void SetInteger(std::string_view name, int value) { machine.SetInteger(name, value); }
    int GetInteger(std::string_view name) const { return machine.GetInteger(name); }
    void SetFloat(std::string_view name, float value) { machine.SetFloat(name, value); }
    float GetFloat(std::string_view name) const { return machine.GetFloat(name); }
    void SetBool(std::string_view name, bool value) { machine.SetBool(name, value); }
    bool GetBool(std::string_view name) const { return machine.GetBool(name); }
    void SetTrigger(std::string_view name) { machine.SetTrigger(name); }
    void ResetTrigger(std::string_view name) { machine.ResetTrigger(name); }
    /// Plays a state at once (see AnimatorStateMachine::Play) and shows its frame.
    bool Play(std::string_view state, int layer = 0, std::optional<float> normalisedTime = std::nullopt);
    std::string_view CurrentStateName(int layer = 0) const { return machine.CurrentStateName(layer); }
    bool IsCurrentState(std::string_view state, int layer = 0) const { return machine.IsCurrentState(state, layer); }
    float NormalisedTime(int layer = 0) const { return machine.NormalisedTime(layer); }

    /// Playback speed factor (default 1; negative counts as 0).
    float Speed() const { return machine.Speed(); }
    void SetSpeed(float value) { machine.SetSpeed(value); }

    /// What the animator shows now (sprite resource name, alpha, offset, scale).
    AnimatorPose Pose() const { return machine.Pose(); }
    const AnimatorStateMachine& Machine() const { return machine; }

    /// Advances by dt seconds (of its clock), delivers the events and writes the pose. Called by the system.
    void Advance(float dt);
    /// The system is going away before the animator.
    void ForgetSystem() { system = nullptr; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend void registerAnimTypes(TypeRegistry& registry);

    void load();
    void applyPose();
    void applyWidgetPose(const AnimatorPose& pose);
    void deliver(const AnimationEventDef& event);

    std::string controllerName;
    float initialSpeed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool restartOnActivate = true;
    AnimatorStateMachine machine;
    AnimatorSystem* system = nullptr;
    bool awake = false;
    // What was last written, so that only changes reach the object.
    std::string shownSprite;
    std::optional<float> shownAlpha;
    float shownOffsetX = 0.0f;
    float shownOffsetY = 0.0f;
};

}  // namespace brindle
