/*
 * Shows one quest in full and hands in its reward. Start fills the texts, the panels and the
 * reward widgets from the QuestPersistentModel in Parameter and the matching balance model, so
 * Inject must come before it. HandleTakeReward asks the quest manager to close the quest and
 * finishes in a callback, which may run after the window is gone; the shared _alive flag tells it
 * so.
 */
#include "ui/quests/quest_info_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/text.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "progression/quest_manager.hpp"
#include "ui/shop/shop_resource_behaviour.hpp"

#include <string>

namespace brindlemark {

namespace {
void setShown(const brindle::Ref<brindle::GameObject>& object, bool shown) {
    if (brindle::GameObject* o = object.Get()) o->SetActive(shown);
}
void setText(const brindle::Ref<brindle::Text>& text, const std::string& value) {
    if (brindle::Text* t = text.Get()) t->SetText(value);
}
}  // namespace

QuestInfoBehaviour::QuestInfoBehaviour() = default;
QuestInfoBehaviour::~QuestInfoBehaviour() = default;

void QuestInfoBehaviour::Inject(brindle::Container& container) {
    _uiService = &container.Resolve<UiService>();
    _balanceService = &container.Resolve<BalanceService>();
    _localizationService = &container.Resolve<LocalizationService>();
    _uiFactory = &container.Resolve<UiFactory>();
    _questManager = &container.Resolve<QuestManager>();
    _soundManager = container.TryResolve<SoundManager>();
}

// Answers still on their way see the flag as false even if the object itself has not been
// destructed yet.
void QuestInfoBehaviour::handleDestroy() { *_alive = false; }

void QuestInfoBehaviour::playSound(const char* key) {
    if (_soundManager) _soundManager->SoundPlayByType(key);
}

void QuestInfoBehaviour::Start() {
    const auto* persistent = std::any_cast<QuestPersistentModel>(&Parameter);
    if (!persistent) return;
    _persistent = *persistent;
    const std::optional<QuestModel> model = _balanceService->GetQuestModel(persistent->Kind, persistent->Level);
    if (!model) return;
    // Base of three keys: for kind "build" at level 2 the title is "quest-build-2", and the two
    // descriptions add "-desc-1" and "-desc-2".
    const std::string id = "quest-" + persistent->Kind + "-" + std::to_string(persistent->Level);
    const LocalizationService& l = *_localizationService;
    setText(TitleText, l.Localize(id));
    setText(DescriptionText, l.Localize(id + "-desc-1"));
    std::string extra = l.Localize(id + "-desc-2");
    // Only quests of several steps show a count: 3 of 5 appends " (3/5)".
    if (model->Amount > 1)
        extra += " (" + std::to_string(persistent->Count) + "/" + std::to_string(model->Amount) + ")";
    setText(ExtraDescriptionText, extra);
    const bool done = persistent->Count >= model->Amount;
    // The take button and the green background appear once Count reaches Amount; until then the
    // black background is shown.
    setShown(TakeButtonPanel, done);
    setShown(GreenRewardFon, done);
    setShown(BlackRewardFon, !done);
    if (brindle::GameObject* panel = RewardHorizontalPanel.Get()) {
        for (const auto& [code, amount] : model->Reward) {
            const std::optional<EShopResource> type = ShopResourceBehaviour::FromCode(code);
            // A reward code that maps to no shop resource gets no widget, and the others are still
            // shown.
            if (!type) continue;
            brindle::GameObject* widget = _uiFactory->Create(FactoryDescriptionBuilder::Object(EFactoryType::UI)
                                                                 .Template(RESOURCE_TEMPLATE)
                                                                 .Parent(panel)
                                                                 .AtPosition({0, 0, 0})
                                                                 .Build());
            // SetResource is skipped if the factory returns null or the template carries no
            // ShopResourceBehaviour.
            if (auto* resource = widget ? widget->GetComponent<ShopResourceBehaviour>() : nullptr)
                resource->SetResource(*type, amount);
        }
    }
}

void QuestInfoBehaviour::HandleTakeReward() {
    // One request per reward: a second press while the first waits does nothing.
    if (!_persistent || _taking) return;
    _taking = true;
    // Held weakly, so the waiting callback doesn't keep the flag alive. The callback must test it
    // before touching any member through this.
    std::weak_ptr<bool> alive = _alive;
    _questManager->CloseQuest(_persistent->Kind, _persistent->Level, [this, alive](const QuestManager::Error&) {
        if (alive.expired() || !*alive.lock()) return;
        // Copied to a local first, since popping may destroy this window and its members could
        // then no longer be read.
        SoundManager* sound = _soundManager;
        // Another screen may have been opened on top during the wait; the check keeps the pop from
        // closing that one instead.
        if (_uiService->Top() == this) _uiService->PopBackstack();
        if (sound) sound->SoundPlayByType("button_healing");
    });
}

void QuestInfoBehaviour::HandleBackButtonClick() {
    // Played before the pop, because playSound reads a member and the window may not outlive
    // PopBackstack.
    playSound("Button_3");
    _uiService->PopBackstack();
}

}  // namespace brindlemark
