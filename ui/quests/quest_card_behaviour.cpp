/*
 * Fills a quest card once in Start and answers its taps. Inject has to run first, because Start
 * and HandlePressButton use the resolved services without null checks, the sound manager excepted.
 * Start joins the quest's saved count with the balance model for its kind and level, and what it
 * keeps in _persistent decides whether a later tap does anything.
 */
#include "ui/quests/quest_card_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "ui/quests/quest_card_info.hpp"

#include <array>
#include <string>

namespace brindlemark {

namespace {
void setShown(const brindle::Ref<brindle::GameObject>& object, bool shown) {
    if (brindle::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void QuestCardBehaviour::Inject(brindle::Container& container) {
    _uiService = &container.Resolve<UiService>();
    _balanceService = &container.Resolve<BalanceService>();
    _localizationService = &container.Resolve<LocalizationService>();
    _soundManager = container.TryResolve<SoundManager>();
}

void QuestCardBehaviour::Start() {
    const auto* info = std::any_cast<QuestCardInfo>(&Parameter);
    const std::optional<QuestModel> model =
        info ? _balanceService->GetQuestModel(info->PersistentModel.Kind, info->PersistentModel.Level) : std::nullopt;
    // Without a QuestCardInfo, or with a kind and level the balance doesn't know, the card turns
    // empty and _persistent stays unset, so taps on it are ignored.
    if (!info || !model) {
        setShown(NormalPanel, false);
        setShown(EmptyPanel, true);
        return;
    }
    _persistent = info->PersistentModel;
    const bool done = _persistent->Count >= model->Amount;
    if (brindle::Text* title = TitleText.Get()) {
        // The key joins kind and level: kind "build" at level 2 gives "quest-build-2".
        title->SetText(
            _localizationService->Localize("quest-" + _persistent->Kind + "-" + std::to_string(_persistent->Level)));
        title->Tint = done ? CompletedTextColor : DefaultTextColor;
    }
    setShown(NormalPanel, true);
    setShown(EmptyPanel, false);
    setShown(GoldFon, done);
    setShown(Check, done);
    setShown(Lamb, info->IsFresh);
    if (brindle::Image* bar = Progressbar.Get()) {
        // One-step quests and done ones show no bar. Amount is above 1 here, so the division can't
        // be by zero; 3 of 4 fills 0.75.
        const bool progress = model->Amount > 1 && !done;
        bar->GetGameObject().SetActive(progress);
        if (progress) bar->FillAmount = static_cast<float>(_persistent->Count) / static_cast<float>(model->Amount);
    }
    if ((done || info->IsFresh) && _soundManager) _soundManager->SoundPlayByType("button_healing");
    // The icon is the first reward's, in the reward's own order.
    constexpr std::array<const char*, 3> CODES = {"AU", "FD", "SC"};
    // Stays -1 for an empty reward or an unlisted code, which hides every icon. "FD" gives 1 and
    // shows the second child, so the children must keep the order of CODES.
    int shownIndex = -1;
    if (!model->Reward.empty()) {
        const std::string& first = model->Reward.begin()->first;
        for (int i = 0; i < static_cast<int>(CODES.size()); ++i) {
            if (first == CODES[i]) shownIndex = i;
        }
    }
    if (brindle::GameObject* rewards = Rewards.Get()) {
        const auto& icons = rewards->GetTransform().Children();
        for (int i = 0; i < static_cast<int>(icons.size()); ++i) icons[i]->GetGameObject().SetActive(i == shownIndex);
    }
}

void QuestCardBehaviour::HandlePressButton() {
    if (!_persistent) return;
    if (_soundManager) _soundManager->SoundPlayByType("Button_3");
    // The info window casts its parameter to QuestPersistentModel, so that exact type is passed,
    // not the QuestCardInfo.
    _uiService->AddToBackstack(INFO_KEY, *_persistent);
}

}  // namespace brindlemark
