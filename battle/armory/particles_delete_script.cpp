#include "battle/armory/particles_delete_script.hpp"

#include "battle/armory/particles_hide_script.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace brindlemark {

void ParticlesDeleteScript::StartDestroy() {
    // Effects below stop counting down on their own: this object takes them with it.
    for (ParticlesHideScript* effect : GetGameObject().GetComponentsInChildren<ParticlesHideScript>(true))
        effect->Hide(0.0f);
    JustDestroy();
}

void ParticlesDeleteScript::Update() {
    if (_timer <= 0.0f) return;
    _timer -= GetScene().GetTime().DeltaTime();
    if (_timer <= 0.0f) GetGameObject().Destroy();
}

}  // namespace brindlemark
