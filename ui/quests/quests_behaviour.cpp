/*
 * Fills a scrolling list with one card per quest, topped up with blank cards, and reports opening
 * and leaving to the tutorial. Services must be injected before Start, because the build uses them
 * without a check. Each build throws away the old cards, takes a new list from the quest manager,
 * hands every card its data, and only then marks the quests as seen. Start and show share that
 * build, so a repeat replaces the cards instead of adding to them.
 */
#include "ui/quests/quests_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/factories/external_template_factory.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/services/ui_service.hpp"
#include "progression/quest_manager.hpp"
#include "ui/quests/quest_card_behaviour.hpp"
#include "ui/quests/quest_card_info.hpp"
#include "ui/quests/sectional_background_behaviour.hpp"

namespace brindlemark {

void QuestsBehaviour::Inject(brindle::Container& container) {
    _eventService = &container.Resolve<EventService>();
    _uiService = &container.Resolve<UiService>();
    _externalTemplateFactory = &container.Resolve<ExternalTemplateFactory>();
    _questManager = &container.Resolve<QuestManager>();
    _eventService->SendMessage(TutorialTriggerEvent(ETutorialTrigger::Quests));
}

void QuestsBehaviour::Start() {
    // Made here and not in buildCards, because Create adds pieces without removing earlier ones
    // and would stack a second background at every rebuild.
    if (SectionalBackgroundBehaviour* background = SectionalBackground.Get()) background->Create(MIN_CARDS);
    buildCards();
}

void QuestsBehaviour::show() { buildCards(); }

void QuestsBehaviour::buildCards() {
    for (auto it = _cards.rbegin(); it != _cards.rend(); ++it) {
        // The Ref gives null for a card that is already gone, so only live ones are destroyed.
        if (QuestCardBehaviour* card = it->Get()) card->GetGameObject().Destroy();
    }
    _cards.clear();
    _questPersistents = _questManager->GetQuests();
    // addCard gets a pointer into _questPersistents, so the vector must not change during this
    // loop.
    for (const QuestPersistentModel& quest : _questPersistents) addCard(&quest);
    // With 1 quest i runs from 1 to 3 and adds three blank cards; with 4 or more it adds none.
    for (int i = static_cast<int>(_questPersistents.size()); i < MIN_CARDS; ++i) addCard(nullptr);
    if (brindle::GameObject* bar = Scrollbar.Get()) bar->SetActive(_questPersistents.size() > MIN_CARDS);
    // Freshness was read card by card above; only now are the quests seen.
    _questManager->ShowCurrentQuests();
}

void QuestsBehaviour::addCard(const QuestPersistentModel* quest) {
    brindle::GameObject* panel = CardsScrollPanel.Get();
    if (!QuestCardTemplate || !panel) return;
    brindle::GameObject* made = _externalTemplateFactory->Create(
        FactoryDescriptionBuilder::Prototype(QuestCardTemplate.Get()).Parent(panel).AtPosition({0, 0, 0}).Build());
    if (!made) return;
    made->SetActive(true);
    QuestCardBehaviour* card = made->GetComponent<QuestCardBehaviour>();
    if (!card) return;
    std::any parameter;
    // A blank card gets an empty parameter. The flag is true while the quest has not been shown
    // yet.
    if (quest) parameter = QuestCardInfo{*quest, !_questManager->IsShowed(quest->Kind, quest->Level)};
    // A card is given its parameter like a screen, without going on the stack.
    card->HandlePushBackstack(0, std::move(parameter));
    _cards.push_back(card);
}

void QuestsBehaviour::HandleBackButtonClick() {
    // The reference is taken before the pop, so the send does not read a member of a screen that
    // the pop may have torn down.
    EventService& events = *_eventService;
    _uiService->PopBackstack();
    events.SendMessage(TutorialTriggerEvent(ETutorialTrigger::Town));
}

}  // namespace brindlemark
