/*
 * Makes the progression's scene components known to the type registry, each under a text name with
 * the fields that scene or template data may set. Every entry pairs a name string with a member
 * pointer, so the compiler checks the member but not the string. The strings are the link to the
 * data: renaming a C++ member leaves them valid, while changing a string needs the same change in
 * the data. Members left out, such as timers and counters, keep the values the class gives them.
 */
#include "progression/progression_types.hpp"

#include "engine/anim/animation_curve_field.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "progression/loading_screen_behaviour.hpp"
#include "progression/loading_splash_behaviour.hpp"
#include "progression/quest_test_behaviour.hpp"
#include "progression/town/city_manager.hpp"
#include "progression/town/town_character_behaviour.hpp"
#include "progression/town/town_objects_animation.hpp"
#include "progression/tutorial/sliced_fade.hpp"
#include "progression/tutorial/trainer_message_behaviour.hpp"
#include "progression/tutorial/tutorial_backlight_on_scene.hpp"
#include "progression/tutorial/tutorial_behaviour.hpp"
#include "progression/tutorial/tutorial_popup_text_behaviour.hpp"
#include "progression/tutorial/tutorial_ui_clicker.hpp"

namespace brindlemark {

void registerProgressionTypes(brindle::TypeRegistry& registry) {
    // Pause is named through UiBaseBehaviour, the base class that declares it, but is registered
    // as a field of this screen. The other five are the references the screen fills and moves
    // while loading.
    registry.Register<LoadingScreenBehaviour>("LoadingScreenBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("ProgressbarImage", &LoadingScreenBehaviour::ProgressbarImage)
        .Field("Caption", &LoadingScreenBehaviour::Caption)
        .Field("AccountIDText", &LoadingScreenBehaviour::AccountIDText)
        .Field("LoadingSlider", &LoadingScreenBehaviour::LoadingSlider)
        .Field("NeedInternetPanel", &LoadingScreenBehaviour::NeedInternetPanel);
    // Only the three references come from the scene. The services arrive through Inject, and the
    // call count and held switches are runtime state that starts from the member initialisers.
    registry.Register<LoadingSplashBehaviour>("LoadingSplashBehaviour")
        .Field("Overlay", &LoadingSplashBehaviour::Overlay)
        .Field("Arrows", &LoadingSplashBehaviour::Arrows)
        .Field("Caption", &LoadingSplashBehaviour::Caption);
    // In every build, so that the scene reads the same; it reads keys only in development builds.
    registry.Register<QuestTestBehaviour>("QuestTestBehaviour");
    // COUNT_C and COUNT_A are registered like the references beside them, so the data can set them
    // as well.
    registry.Register<CityManager>("CityManager")
        .Field("COUNT_C", &CityManager::COUNT_C)
        .Field("COUNT_A", &CityManager::COUNT_A)
        .Field("Walker", &CityManager::Walker)
        .Field("Rooms", &CityManager::Rooms)
        .Field("SpecialPlaces", &CityManager::SpecialPlaces);
    // This type and the next are registered by name alone: they can be placed in a scene, but no
    // field of theirs is set through the registry.
    registry.Register<TownCharacterBehaviour>("TownCharacterBehaviour");
    registry.Register<TownObjectsAnimation>("TownObjectsAnimation");
    registry.Register<TutorialBehaviour>("TutorialBehaviour")
        .Field("BacklightRectButton", &TutorialBehaviour::BacklightRectButton)
        .Field("BacklightArrow", &TutorialBehaviour::BacklightArrow)
        .Field("BacklightFade", &TutorialBehaviour::BacklightFade)
        .Field("LockBackground", &TutorialBehaviour::LockBackground)
        .Field("SubjectPanel", &TutorialBehaviour::SubjectPanel)
        .Field("MissClick", &TutorialBehaviour::MissClick)
        .Field("PopupText", &TutorialBehaviour::PopupText);
    // The PopupText here and the one in TutorialBehaviour are separate fields; a field name
    // belongs to the type it is registered on.
    registry.Register<TutorialPopupTextBehaviour>("TutorialPopupTextBehaviour")
        .Field("PopupText", &TutorialPopupTextBehaviour::PopupText)
        .Field("TapToSceen", &TutorialPopupTextBehaviour::TapToSceen)
        .Field("ScalingCore", &TutorialPopupTextBehaviour::ScalingCore)
        .Field("PopupTextCloud", &TutorialPopupTextBehaviour::PopupTextCloud)
        .Field("ScaleCurve", &TutorialPopupTextBehaviour::ScaleCurve);
    // Takes Pause from the same base class as the loading screen does; a base field has to be
    // listed for each type that should offer it.
    registry.Register<TrainerMessageBehaviour>("TrainerMessageBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("PopupPanel", &TrainerMessageBehaviour::PopupPanel)
        .Field("CloseButton", &TrainerMessageBehaviour::CloseButton);
    registry.Register<TutorialUIClicker>("TutorialUIClicker").Field("IsBackground", &TutorialUIClicker::IsBackground);
    registry.Register<TutorialBacklightOnScene>("TutorialBacklightOnScene")
        .Field("OpenCamp", &TutorialBacklightOnScene::OpenCamp);
    // The name strings match the members letter for letter here as in the entries above, which
    // lets a name found in the data be searched for in the code.
    registry.Register<SlicedFade>("SlicedFade")
        .Field("LeftPanel", &SlicedFade::LeftPanel)
        .Field("CenterPanel", &SlicedFade::CenterPanel)
        .Field("UpPanel", &SlicedFade::UpPanel)
        .Field("CorePanel", &SlicedFade::CorePanel);
}

}  // namespace brindlemark
