#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/quest_persistent_model.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"

#include <vector>

namespace brindle {
class GameObject;
}

namespace brindlemark {

class EventService;
class ExternalTemplateFactory;
class QuestCardBehaviour;
class QuestManager;
class SectionalBackgroundBehaviour;
class UiService;

/// The quests list "Quests\Quests": one card per quest, empty cards up to four, rebuilt each time the screen is
/// shown again (after a quest's info closed); listing the quests marks them as seen.
class QuestsBehaviour : public BackstackHandlerBehaviour, public brindle::IInjectable {
public:
    static constexpr const char* KEY = "Quests\\Quests";
    /// Cards shown at least, empty ones filling up.
    static constexpr int MIN_CARDS = 4;

    brindle::Ref<SectionalBackgroundBehaviour> SectionalBackground;
    /// The card copied for each quest; waits inactive in the screen.
    brindle::Ref<brindle::GameObject> QuestCardTemplate;
    /// Receives the cards.
    brindle::Ref<brindle::GameObject> CardsScrollPanel;
    brindle::Ref<brindle::GameObject> Scrollbar;

    /// Resolves its services and publishes the screen's tutorial trigger.
    void Inject(brindle::Container& container) override;
    void HandleBackButtonClick();

    const std::vector<brindle::Ref<QuestCardBehaviour>>& Cards() const { return _cards; }

protected:
    void Start() override;
    void show() override;

private:
    void buildCards();
    void addCard(const QuestPersistentModel* quest);

    EventService* _eventService = nullptr;
    UiService* _uiService = nullptr;
    ExternalTemplateFactory* _externalTemplateFactory = nullptr;
    QuestManager* _questManager = nullptr;
    std::vector<QuestPersistentModel> _questPersistents;
    std::vector<brindle::Ref<QuestCardBehaviour>> _cards;
};

}  // namespace brindlemark
