#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/quest_persistent_model.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"

#include <memory>
#include <optional>

namespace brindle {
class GameObject;
class Text;
}  // namespace brindle

namespace brindlemark {

class BalanceService;
class LocalizationService;
class QuestManager;
class SoundManager;
class UiFactory;
class UiService;

/// One quest in full ("Quests\QuestInfo", parameter QuestPersistentModel): what to do, the progress, the rewards
/// and, once done, the button that takes them.
class QuestInfoBehaviour : public BackstackHandlerBehaviour, public brindle::IInjectable {
public:
    static constexpr const char* KEY = "Quests\\QuestInfo";
    static constexpr const char* RESOURCE_TEMPLATE = "Shop\\ShopResource";

    brindle::Ref<brindle::Text> TitleText;
    brindle::Ref<brindle::Text> DescriptionText;
    brindle::Ref<brindle::Text> ExtraDescriptionText;
    brindle::Ref<brindle::GameObject> TakeButtonPanel;
    /// Parent of the reward widgets.
    brindle::Ref<brindle::GameObject> RewardHorizontalPanel;
    brindle::Ref<brindle::GameObject> BlackRewardFon;
    brindle::Ref<brindle::GameObject> GreenRewardFon;

    QuestInfoBehaviour();
    ~QuestInfoBehaviour() override;

    /// Resolves the screens, the balance, the localisation, the UI factory, the quest manager and the sound
    /// manager (when the scene has one).
    void Inject(brindle::Container& container) override;

    /// Closes the quest; the answer, error or not, closes the screen.
    void HandleTakeReward();
    void HandleBackButtonClick();

protected:
    void Start() override;
    void handleDestroy() override;

private:
    void playSound(const char* key);

    UiService* _uiService = nullptr;
    const BalanceService* _balanceService = nullptr;
    const LocalizationService* _localizationService = nullptr;
    UiFactory* _uiFactory = nullptr;
    QuestManager* _questManager = nullptr;
    SoundManager* _soundManager = nullptr;
    std::optional<QuestPersistentModel> _persistent;
    bool _taking = false;
    /// Lets an answer that comes after the screen is gone find it gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace brindlemark
