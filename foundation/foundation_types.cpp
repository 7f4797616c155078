/*
 * Ties text names to component classes in the type registry, and field names to pointers to their
 * members. Screen and pool types are registered first through a function of their own, then the
 * camera, analytics, avatar, hiding and sound components follow here.
 */
#include "foundation/foundation_types.hpp"

#include "engine/assets/type_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/camera/camera_zone_behaviour.hpp"
#include "foundation/camera/camera_zones_behaviour.hpp"
#include "foundation/camera/main_camera_behaviour.hpp"
#include "foundation/camera/parallax_behaviour.hpp"
#include "foundation/factories/factory_types.hpp"
#include "foundation/services/analytics_adapter.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "foundation/util/avatar_maker.hpp"
#include "foundation/util/hide_object_by_animation.hpp"

namespace brindlemark {

void registerFoundationTypes(brindle::TypeRegistry& registry) {
    registerScreenAndPoolTypes(registry);
    registry.Register<CameraZonesBehaviour>("CameraZonesBehaviour");
    registry.Register<CameraZoneBehaviour>("CameraZoneBehaviour");
    // The string is the key and the pointer is the target, so renaming the C++ member leaves the
    // key as it was; change the string only together with the data that uses it.
    registry.Register<ParallaxBehaviour>("ParallaxBehaviour").Field("Layers", &ParallaxBehaviour::Layers);
    registry.Register<MainCameraBehaviour>("MainCameraBehaviour").Field("Material", &MainCameraBehaviour::Material);
    registry.Register<AnalyticsAdapter>("AnalyticsAdapter");
    registry.Register<AvatarMaker>("AvatarMaker");
    registry.Register<HideObjectByAnimation>("HideObjectByAnimation");
    // These limits are registered like other fields despite their constant-style names, so
    // template data can name them.
    registry.Register<SoundManager>("SoundManager")
        .Field("MAX_AUDIO_SOURCES", &SoundManager::MAX_AUDIO_SOURCES)
        .Field("MAX_MUSIC_VOLUME", &SoundManager::MAX_MUSIC_VOLUME)
        .Field("MAX_SOUND_VOLUME", &SoundManager::MAX_SOUND_VOLUME);
}

}  // namespace brindlemark
