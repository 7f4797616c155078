#include "progression/progression_types.hpp"

#include "engine/assets/type_registry.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "progression/loading_screen_behaviour.hpp"
#include "progression/loading_splash_behaviour.hpp"
#include "progression/quest_test_behaviour.hpp"
#include "progression/town/city_manager.hpp"
#include "progression/town/town_character_behaviour.hpp"
#include "progression/town/town_objects_animation.hpp"

namespace brindlemark {

void registerProgressionTypes(brindle::TypeRegistry& registry) {
    registry.Register<LoadingScreenBehaviour>("LoadingScreenBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("ProgressbarImage", &LoadingScreenBehaviour::ProgressbarImage)
        .Field("Caption", &LoadingScreenBehaviour::Caption)
        .Field("AccountIDText", &LoadingScreenBehaviour::AccountIDText)
        .Field("LoadingSlider", &LoadingScreenBehaviour::LoadingSlider)
        .Field("NeedInternetPanel", &LoadingScreenBehaviour::NeedInternetPanel);
    registry.Register<LoadingSplashBehaviour>("LoadingSplashBehaviour")
        .Field("Overlay", &LoadingSplashBehaviour::Overlay)
        .Field("Arrows", &LoadingSplashBehaviour::Arrows)
        .Field("Caption", &LoadingSplashBehaviour::Caption);
    // In every build, so that the scene reads the same; it reads keys only in development builds.
    registry.Register<QuestTestBehaviour>("QuestTestBehaviour");
    registry.Register<CityManager>("CityManager")
        .Field("COUNT_C", &CityManager::COUNT_C)
        .Field("COUNT_A", &CityManager::COUNT_A)
        .Field("Walker", &CityManager::Walker)
        .Field("Rooms", &CityManager::Rooms)
        .Field("SpecialPlaces", &CityManager::SpecialPlaces);
    registry.Register<TownCharacterBehaviour>("TownCharacterBehaviour");
    registry.Register<TownObjectsAnimation>("TownObjectsAnimation");
}

}  // namespace brindlemark
