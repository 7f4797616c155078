#include "engine/anim/animator_system.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller_loader.hpp"
#include "engine/scene/scene.hpp"

#include <algorithm>
#include <unordered_map>

namespace brindle {
namespace {

// The scenes' animator systems, written only by the constructor and destructor.
std::unordered_map<const Scene*, AnimatorSystem*>& registry() {
    static std::unordered_map<const Scene*, AnimatorSystem*> all;
    return all;
}

}  // namespace

AnimatorSystem::AnimatorSystem(Scene& owner, AnimatorControllerLoader* loader, SpriteLibrary* sprites)
    : scene(owner), loader(loader), sprites(sprites) {
    registry()[&scene] = this;
    scene.AddSystem(*this);
}

AnimatorSystem::AnimatorSystem(Scene& owner, const TextResources& resources, SpriteLibrary* sprites)
    : AnimatorSystem(owner, nullptr, sprites) {
    ownLoader = std::make_unique<AnimatorControllerLoader>(resources);
    loader = ownLoader.get();
}

AnimatorSystem::~AnimatorSystem() {
    for (Animator* a : animators)
        if (a) a->ForgetSystem();
    // The scene may be gone already (an application destroys its scene before its systems): it is not touched.
    auto& all = registry();
    if (auto it = all.find(&scene); it != all.end() && it->second == this) all.erase(it);
}

AnimatorSystem* AnimatorSystem::Of(const Scene& scene) {
    const auto& all = registry();
    const auto it = all.find(&scene);
    return it == all.end() ? nullptr : it->second;
}

void AnimatorSystem::Add(Animator& animator) {
    if (std::find(animators.begin(), animators.end(), &animator) == animators.end()) animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    const auto it = std::find(animators.begin(), animators.end(), &animator);
    if (it == animators.end()) return;
    if (updating) {
        // The update loop runs by index; a hole keeps the places of the others.
        *it = nullptr;
        holes = true;
    } else {
        animators.erase(it);
    }
}

void AnimatorSystem::Update(Scene& s) {
    const float scaled = s.GetTime().DeltaTime();
    const float unscaled = s.GetTime().UnscaledDeltaTime();
    if (!(scaled > 0.0f) && !(unscaled > 0.0f)) return;
    updating = true;
    // Animators enabled during the pass start with the next frame.
    const size_t count = animators.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators[i];
        if (!a || !a->IsActiveAndEnabled()) continue;
        const float dt = a->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled;
        if (dt > 0.0f) a->Advance(dt);
    }
    updating = false;
    if (holes) {
        std::erase(animators, nullptr);
        holes = false;
    }
}

}  // namespace brindle
