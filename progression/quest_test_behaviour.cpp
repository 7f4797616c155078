/*
 * Turns key presses into quest messages and preference changes. The container overload of Inject
 * passes its four collaborators to the explicit one, which keeps their addresses for Update;
 * without BRINDLEMARK_DEV neither that overload nor Update does anything.
 */
#include "progression/quest_test_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/preferences.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/quest_update_event.hpp"
#include "progression/quest_manager.hpp"

namespace brindlemark {

void QuestTestBehaviour::Inject([[maybe_unused]] brindle::Container& container) {
#ifdef BRINDLEMARK_DEV
    Inject(container.Resolve<QuestManager>(), container.Resolve<EventService>(), container.Resolve<brindle::Input>(),
           container.Resolve<brindle::Preferences>());
#endif
}

void QuestTestBehaviour::Inject(QuestManager& questManager_, EventService& eventService_, const brindle::Input& input_,
                                brindle::Preferences& preferences_) {
    questManager = &questManager_;
    eventService = &eventService_;
    input = &input_;
    preferences = &preferences_;
}

void QuestTestBehaviour::Update() {
#ifdef BRINDLEMARK_DEV
    // Null until Inject has run. The four pointers are set together, so this one test also covers
    // the other three.
    if (!input) return;
    using brindle::Key;
    if (input->GetKeyDown(Key::Digit1)) {
        eventService->SendMessage(QuestUpdateEvent("heal-defender", 1));
        return;
    }
    if (input->GetKeyDown(Key::Digit2)) {
        eventService->SendMessage(QuestUpdateEvent("win-battle", 1));
        return;
    }
    if (input->GetKeyDown(Key::C)) {
        questManager->ClearSave();
        preferences->SetInt("RateGame", 0);
        preferences->Save();
    } else if (input->GetKeyDown(Key::I)) {
        preferences->SetInt("FinishedBattleNumber", 4);
        preferences->Save();
    }
#endif
}

}  // namespace brindlemark
