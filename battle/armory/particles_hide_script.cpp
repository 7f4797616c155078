/*
 * Counts down in frame time, started by Hide or by activation, then returns the effect and its
 * trail to their pools. An effect without a pool owner is left as it is.
 */
#include "battle/armory/particles_hide_script.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/factories/pool_object.hpp"

namespace brindlemark {

void ParticlesHideScript::OnEnable() {
    if (_hideSelf) _timer = SELF_HIDE_TIME;
}

void ParticlesHideScript::Update() {
    if (_timer <= 0.0f) return;
    _timer -= GetScene().GetTime().DeltaTime();
    if (_timer > 0.0f) return;
    _timer = 0.0f;
    PoolObject* self = GetGameObject().GetComponent<PoolObject>();
    if (!self || !self->Owner()) return;
    const brindle::Transform& transform = GetTransform();
    if (transform.Find("trailMarker") && transform.ChildCount() >= 2) {
        // With the marker as child 0 the trail is child 1, otherwise child 0; it goes back before
        // its parent does.
        const size_t index = transform.GetChild(0).GetGameObject().Name() == "trailMarker" ? 1 : 0;
        if (PoolObject* trail = transform.GetChild(index).GetGameObject().GetComponent<PoolObject>();
            trail && trail->Owner())
            trail->Hide();
    }
    self->Hide();
}

}  // namespace brindlemark
