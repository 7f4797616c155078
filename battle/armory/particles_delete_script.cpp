#include "battle/armory/particles_delete_script.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace brindlemark {

void ParticlesDeleteScript::StartDestroy() {
    // Our effects are sprites and animations, which end with their object: there is nothing to stop first.
    JustDestroy();
}

void ParticlesDeleteScript::Update() {
    if (_timer <= 0.0f) return;
    _timer -= GetScene().GetTime().DeltaTime();
    if (_timer <= 0.0f) GetGameObject().Destroy();
}

}  // namespace brindlemark
