#pragma once

#include "engine/core/color.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/quest_persistent_model.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"

#include <optional>

namespace brindle {
class GameObject;
class Image;
class Text;
}  // namespace brindle

namespace brindlemark {

class BalanceService;
class LocalizationService;
class SoundManager;
class UiService;

/// One card of the quests list (parameter QuestCardInfo, or none for an empty card): the title, the progress,
/// the done and new marks and the icon of the first reward. A tap opens the quest's info.
class QuestCardBehaviour : public BackstackHandlerBehaviour, public brindle::IInjectable {
public:
    static constexpr const char* INFO_KEY = "Quests\\QuestInfo";

    /// The new-quest mark.
    brindle::Ref<brindle::GameObject> Lamb;
    /// The done mark.
    brindle::Ref<brindle::GameObject> Check;
    brindle::Ref<brindle::Text> TitleText;
    brindle::Color DefaultTextColor = brindle::Color::White();
    brindle::Color CompletedTextColor = brindle::Color::White();
    brindle::Ref<brindle::GameObject> EmptyPanel;
    brindle::Ref<brindle::GameObject> NormalPanel;
    /// The background of a done quest.
    brindle::Ref<brindle::GameObject> GoldFon;
    /// Its children are the reward icons: gold, food, scrolls.
    brindle::Ref<brindle::GameObject> Rewards;
    /// Filled from 0 to 1.
    brindle::Ref<brindle::Image> Progressbar;

    /// Resolves the screens, the balance, the localisation and the sound manager (when the scene has one).
    void Inject(brindle::Container& container) override;
    void HandlePressButton();

protected:
    void Start() override;

private:
    UiService* _uiService = nullptr;
    const BalanceService* _balanceService = nullptr;
    const LocalizationService* _localizationService = nullptr;
    SoundManager* _soundManager = nullptr;
    std::optional<QuestPersistentModel> _persistent;
};

}  // namespace brindlemark
