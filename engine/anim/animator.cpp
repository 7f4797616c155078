#include "engine/anim/animator.hpp"

#include "engine/anim/animator_controller_loader.hpp"
#include "engine/anim/animator_system.hpp"
#include "engine/anim/i_animation_event_receiver.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"

#include <cmath>

namespace brindle {

void Animator::SetController(std::string_view resourceName) {
    controllerName = std::string(resourceName);
    if (awake) load();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controllerName = controller ? controller->Name() : std::string();
    machine.SetController(std::move(controller));
    machine.SetSpeed(initialSpeed);
    applyPose();
}

void Animator::load() {
    std::shared_ptr<const AnimatorController> controller;
    if (!controllerName.empty()) {
        AnimatorSystem* s = system ? system : AnimatorSystem::Of(GetScene());
        if (s && s->Loader())
            controller = s->Loader()->Load(controllerName);
        else
            Log::Warning("Animator on '" + GetGameObject().Name() + "': no controller loader for '" + controllerName +
                         "'; the object plays no animation");
    }
    machine.SetController(std::move(controller));
    machine.SetSpeed(initialSpeed);
    applyPose();
}

void Animator::Awake() {
    awake = true;
    system = AnimatorSystem::Of(GetScene());
    // A controller set in code before waking stays; one named by a template is loaded now.
    if (!machine.HasController() && !controllerName.empty()) load();
}

void Animator::OnEnable() {
    if (!system) system = AnimatorSystem::Of(GetScene());
    if (system) system->Add(*this);
}

void Animator::OnDisable() {
    if (system) system->Remove(*this);
    // Only the object going inactive restarts it; switching the animator itself off pauses it.
    if (restartOnActivate && Enabled() && !IsDestroyed() && !GetGameObject().ActiveInHierarchy()) Restart();
    // The system forgets only the animators it runs when it goes: a switched-off one must not keep its address.
    // OnEnable looks it up again.
    system = nullptr;
}

void Animator::Restart() {
    if (!machine.HasController()) return;
    machine.SetController(machine.Controller());
    applyPose();
}

void Animator::OnDestroy() {
    if (system) system->Remove(*this);
    system = nullptr;
}

bool Animator::Play(std::string_view state, int layer, std::optional<float> normalisedTime) {
    const bool played = machine.Play(state, layer, normalisedTime);
    if (played) applyPose();
    return played;
}

void Animator::Advance(float dt) {
    if (!machine.HasController()) return;
    machine.Update(dt);
    applyPose();
    for (const AnimationEventDef& event : machine.TakeEvents()) {
        // A handler may destroy or switch off the object, or swap the controller: the rest of the batch then
        // no longer belongs to anything on screen.
        if (!IsActiveAndEnabled()) return;
        deliver(event);
    }
}

void Animator::deliver(const AnimationEventDef& event) {
    GameObject& go = GetGameObject();
    for (IAnimationEventReceiver* receiver : go.GetComponents<IAnimationEventReceiver>()) {
        auto* component = dynamic_cast<Component*>(receiver);
        if (!component || !component->IsActiveAndEnabled()) continue;
        if (receiver->OnAnimationEvent(event)) return;
        if (!IsActiveAndEnabled()) return;
    }
    // Once per controller and event name in the scene: a crowd of copies must not flood the log with the same
    // fault. An animator without a system (advanced by hand) reports each time.
    if (!system || system->FirstReport(controllerName + "\n" + event.function))
        Log::Warning("Animation event '" + event.function + "' of controller '" + controllerName + "' on '" +
                     go.Name() + "' has no handler");
}

void Animator::applyPose() {
    const AnimatorPose pose = machine.Pose();
    GameObject& go = GetGameObject();
    if (SpriteRenderer* renderer = go.GetComponent<SpriteRenderer>()) {
        if (!pose.sprite.empty() && pose.sprite != shownSprite) {
            const AnimatorSystem* owner = system ? system : AnimatorSystem::Of(go.GetScene());
            SpriteLibrary* library = owner ? owner->Sprites() : nullptr;
            if (library) renderer->SetSprite(pose.sprite, *library);
        }
        if (pose.alpha && pose.alpha != shownAlpha) {
            Color color = renderer->GetColor();
            color.a = *pose.alpha;
            renderer->SetColor(color);
        }
    } else {
        applyWidgetPose(pose);
    }
    shownSprite = pose.sprite.empty() ? shownSprite : pose.sprite;
    shownAlpha = pose.alpha ? pose.alpha : shownAlpha;
    Transform& t = go.GetTransform();
    const float ox = pose.offsetX.value_or(0.0f);
    const float oy = pose.offsetY.value_or(0.0f);
    if (ox != shownOffsetX || oy != shownOffsetY) {
        t.Translate({ox - shownOffsetX, oy - shownOffsetY, 0.0f});
        shownOffsetX = ox;
        shownOffsetY = oy;
    }
    if (pose.scaleX || pose.scaleY) {
        Vector3 scale = t.LocalScale();
        if (pose.scaleX) scale.x = *pose.scaleX;
        if (pose.scaleY) scale.y = *pose.scaleY;
        if (scale != t.LocalScale()) t.SetLocalScale(scale);
    }
}

}  // namespace brindle

namespace brindle {

void Animator::applyWidgetPose(const AnimatorPose& pose) {
    GameObject& go = GetGameObject();
    if (!pose.sprite.empty() && pose.sprite != shownSprite) {
        // The image loads the key itself (from the container's or the canvas system's sprites) before drawing.
        if (Image* image = go.GetComponent<Image>()) image->SpriteKey = pose.sprite;
    }
    if (pose.alpha && pose.alpha != shownAlpha) {
        if (CanvasGroup* group = go.GetComponent<CanvasGroup>()) {
            group->Alpha = *pose.alpha;
        } else if (Graphic* graphic = go.GetComponent<Graphic>()) {
            graphic->Tint.a = *pose.alpha;
        }
    }
}

}  // namespace brindle
