/*
 * Runs the end of a battle from the event to the closed panel. A UiEndBattleEvent gets a
 * settlement number, and its result comes from the tutorial's mission or the backend's answer;
 * both meet in handleResult, which drops stale and repeated answers, credits the rewards and
 * starts the summary routine. The routine and the close button share two flags: _animation means
 * closing must stop the routine from outside, _stopRoutine asks the blinking glow to end by
 * itself. Inject has to run before the first event.
 */
#include "ui/battle/battle_result_panel_behaviour.hpp"

#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/events/ui_menu_closed_event.hpp"
#include "foundation/events/ui_menu_opened_event.hpp"
#include "foundation/factories/sprite_cache.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_camera_control.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "progression/backend/finish_battle_result.hpp"
#include "progression/tutorial/tutorial_service.hpp"
#include "ui/missions/ui_missions_manager.hpp"

#include <algorithm>

namespace brindlemark {
namespace {

void show(const brindle::Ref<brindle::GameObject>& ref, bool visible) {
    if (brindle::GameObject* object = ref.Get()) object->SetActive(visible);
}

void show(const brindle::Ref<brindle::Image>& ref, bool visible) {
    if (brindle::Image* image = ref.Get()) image->GetGameObject().SetActive(visible);
}

/// White with that alpha: the summary fades its images in from plain white.
void fadeImage(brindle::Image* image, float alpha) {
    if (image) image->Tint = brindle::Color(1.0f, 1.0f, 1.0f, alpha);
}

/// Texts keep their colour and take the alpha.
void fadeText(brindle::Text* text, float alpha) {
    if (text) text->Tint.a = alpha;
}

// Depth-first search below root, which is itself not tested. A child's whole subtree is searched
// before its next sibling, so with duplicate names the first in that order wins. Null when nothing
// matches.
brindle::GameObject* findDescendant(brindle::GameObject& root, std::string_view name) {
    for (size_t i = 0; i < root.GetTransform().ChildCount(); ++i) {
        brindle::GameObject& child = root.GetTransform().GetChild(i).GetGameObject();
        if (child.Name() == name) return &child;
        if (brindle::GameObject* found = findDescendant(child, name)) return found;
    }
    return nullptr;
}

// The same three types that saveRewards credits; a reward of another type appears without a
// number.
bool shownAmount(const std::string& type) { return type == "Money" || type == "Scroll" || type == "Food"; }

}  // namespace

BattleResultPanelBehaviour::BattleResultPanelBehaviour() = default;

// Defaulted here because the unique_ptr needs the complete SubscriptionHolder, which the header
// only declares.
BattleResultPanelBehaviour::~BattleResultPanelBehaviour() = default;

void BattleResultPanelBehaviour::Inject(brindle::Container& container) {
    Services services;
    services.Backend = &container.Resolve<IBackendClient>();
    services.Events = &container.Resolve<EventService>();
    services.Sprites = &container.Resolve<SpriteCache>();
    services.GameModel = &container.Resolve<GameModelService>();
    services.Camera = &container.Resolve<ICameraControl>();
    services.Localization = &container.Resolve<LocalizationService>();
    services.Tutorial = container.TryResolve<TutorialService>();
    services.Sound = container.TryResolve<SoundManager>();
    services.Missions = container.TryResolve<UIMissionsManager>();
    Inject(services);
}

void BattleResultPanelBehaviour::Inject(const Services& services) {
    _services = services;
    _subscriptions = std::make_unique<SubscriptionHolder>(*services.Events);
    _subscriptions->Subscribe(this, &BattleResultPanelBehaviour::handleUiEndBattle);
}

void BattleResultPanelBehaviour::Start() { hideSlots(); }

void BattleResultPanelBehaviour::OnDestroy() {
    if (_subscriptions) _subscriptions->Dispose();
}

bool BattleResultPanelBehaviour::Opened() const {
    const brindle::GameObject* all = All.Get();
    return all && all->ActiveSelf();
}

void BattleResultPanelBehaviour::playSound(const char* key) {
    if (_services.Sound) _services.Sound->SoundPlayByType(key);
}

void BattleResultPanelBehaviour::hideSlots() {
    for (const auto& slot : RewardSlots) show(slot, false);
}

bool BattleResultPanelBehaviour::handleUiEndBattle(const UiEndBattleEvent& e) {
    _rememberLastEvent = e;
    // Numbers start at 1 while _settled starts at 0, so the first result is not mistaken for a
    // settled one. The callback keeps its own copy: if battle 2 ends before battle 1 is answered,
    // that answer brings 1 against a _settlement of 2 and is dropped.
    const int settlement = ++_settlement;
    // A tutorial mission is settled on the spot without the backend. When the tutorial is showing
    // but has no mission for this id, the battle goes to the backend like any other.
    if (_services.Tutorial && _services.Tutorial->Showing) {
        if (std::optional<Mission> mission = _services.Tutorial->GetMission(e.Id)) {
            FinishBattleResult result;
            result.Rewards = mission->Rewards;
            handleResult(settlement, std::nullopt, result);
            return true;
        }
    }
    // The answer may come after the panel is gone, so the callback holds a Ref and looks the panel
    // up again instead of keeping this.
    brindle::Ref<BattleResultPanelBehaviour> self(this);
    _services.Backend->FinishBattle(
        [self, settlement](const BackendError& error, const std::optional<FinishBattleResult>& result) {
            if (BattleResultPanelBehaviour* panel = self.Get()) panel->handleResult(settlement, error, result);
        },
        e.Won, e.Id, e.Power);
    return true;
}

void BattleResultPanelBehaviour::handleResult(int settlement, const BackendError& error,
                                              const std::optional<FinishBattleResult>& result) {
    // An answer for an earlier battle, or one delivered twice, must not pay again.
    if (settlement != _settlement || _settled == settlement) return;
    // Marked before the error check, so a failed answer also uses up the settlement and a second
    // delivery cannot pay after the panel was closed.
    _settled = settlement;
    if (error) {
        brindle::Log::Error("REWARDS ERROR: " + *error);
        HandleBackButtonClick();
        return;
    }
    std::vector<Reward> rewards = result ? result->Rewards : std::vector<Reward>{};
    saveRewards(rewards);
    if (_services.Missions) _services.Missions->SetMissionsData(result ? result->MissionsData : std::nullopt);
    // The previous battle's summary may still be running, and two routines would write the same
    // images and flags.
    if (_mainRoutine) StopRoutine(*_mainRoutine);
    _mainRoutine = StartRoutine(summary(std::move(rewards)));
    _services.Camera->SetEnablePtz(false);
}

// Announces the new total, not the gain: with 100 gold and a Money reward of 50 the event carries
// 150 and leaves its other two values unset. Rewards of one type are added and announced one by
// one; other types change nothing here.
void BattleResultPanelBehaviour::saveRewards(const std::vector<Reward>& rewards) {
    PlayerPropertiesModel& properties = _services.GameModel->PlayerModel.Properties;
    for (const Reward& reward : rewards) {
        if (reward.Type == "Money") {
            properties.Gold += reward.Count;
            _services.Events->SendMessage(UIMainResourcesChangeEvent(properties.Gold, std::nullopt, std::nullopt));
        } else if (reward.Type == "Food") {
            properties.Food += reward.Count;
            _services.Events->SendMessage(UIMainResourcesChangeEvent(std::nullopt, properties.Food, std::nullopt));
        } else if (reward.Type == "Scroll") {
            properties.Scrolls += reward.Count;
            _services.Events->SendMessage(UIMainResourcesChangeEvent(std::nullopt, std::nullopt, properties.Scrolls));
        }
    }
}

// Takes the rewards by value because a coroutine's parameters live in its frame; a reference would
// dangle once handleResult returns. Each co_await hands control back to the engine, so a close or
// a new battle can come at any of these points.
brindle::Routine BattleResultPanelBehaviour::summary(std::vector<Reward> rewards) {
    const auto frameTime = [this] { return GetScene().GetTime().DeltaTime(); };
    show(CloseButton, false);
    show(CloseButtonImage, false);
    // Set before the first wait, so that closing from here on stops the routine. _stopRoutine may
    // still be set from the last closing and would end the glow at once.
    _animation = true;
    _stopRoutine = false;
    _services.Events->SendMessage(UiMenuOpenedEvent(false));
    co_await brindle::WaitSeconds(1.2f);

    // The flag waits off to the right; everything that fades in starts transparent.
    const bool won = _rememberLastEvent && _rememberLastEvent->Won;
    if (brindle::Image* flag = FlagImage.Get()) flag->SpriteKey = won ? WinFlag : LoseFlag;
    if (brindle::Text* text = FlagText.Get())
        text->SetText(_services.Localization->Localize(won ? "battle-menu-won" : "battle-menu-lost"));
    brindle::Transform* flagTransform = FlagImage.Get() ? &FlagImage.Get()->GetTransform() : nullptr;
    if (flagTransform) flagTransform->SetLocalPosition({1000.0f, flagTransform->LocalPosition().y, 0.0f});
    brindle::Image* levelImage = MissionLevelTransform.Get();
    brindle::Text* levelText =
        levelImage ? levelImage->GetGameObject().GetComponentInChildren<brindle::Text>(true) : nullptr;
    std::vector<brindle::Image*> otherImages;
    std::vector<brindle::Text*> otherTexts;
    if (brindle::GameObject* other = OtherTransform.Get()) {
        otherImages = other->GetComponentsInChildren<brindle::Image>(true);
        otherTexts = other->GetComponentsInChildren<brindle::Text>(true);
    }
    fadeImage(levelImage, 0.0f);
    fadeText(levelText, 0.0f);
    fadeImage(ButtonGlow.Get(), 0.0f);
    fadeImage(Back.Get(), 0.0f);
    fadeImage(BackLight.Get(), 0.0f);
    for (brindle::Image* image : otherImages) fadeImage(image, 0.0f);
    for (brindle::Text* text : otherTexts) fadeText(text, 0.0f);
    co_await brindle::WaitNextFrame();

    // Only as many rewards as the panel has holders and slots are shown; the rest were credited all the same.
    std::erase_if(rewards, [](const Reward& reward) { return reward.Type.empty(); });
    // For example, 5 rewards with 3 holders and 4 slots give 3, which keeps every index below
    // valid in all three vectors.
    const size_t shown = std::min({rewards.size(), Rewards.size(), RewardSlots.size()});
    for (size_t i = 0; i < shown; ++i) {
        if (brindle::Image* holder = Rewards[i].Get()) {
            holder->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
            fadeImage(holder, 0.0f);
        }
        show(RewardSlots[i], true);
    }
    co_await brindle::WaitNextFrame();

    show(All, true);
    // The background stays partly transparent. The test comes before the step, so with frames of
    // 0.1 s the value 0.7 still gets one more step and the fade ends at 0.8.
    for (float t = 0.0f; t < 0.72f;) {
        t += frameTime();
        fadeImage(Back.Get(), t);
        co_await brindle::WaitNextFrame();
    }

    for (size_t i = 0; i < shown; ++i) {
        brindle::Image* holder = Rewards[i].Get();
        if (!holder) continue;
        if (brindle::GameObject* icon = findDescendant(holder->GetGameObject(), "icon"))
            if (auto* image = icon->GetComponent<brindle::Image>())
                // A type without an icon keeps the slot's own picture (the cache has logged the missing name).
                if (auto sprite = _services.Sprites->GetSprite(REWARD_ICON_PREFIX + rewards[i].Type))
                    image->SetSprite(std::move(sprite));
        if (auto* amount = holder->GetGameObject().GetComponentInChildren<brindle::Text>(true)) {
            amount->SetEnabled(shownAmount(rewards[i].Type));
            amount->SetText(std::to_string(rewards[i].Count));
        }
    }
    co_await brindle::WaitNextFrame();

    // The flag flies in at twice the speed at which the rewards grow.
    const brindle::Vector3 start = flagTransform ? flagTransform->LocalPosition() : brindle::Vector3{};
    for (float t = 0.0f; t < 1.0f;) {
        t += frameTime();
        const float scale = std::min(t, 1.0f);
        for (size_t i = 0; i < shown; ++i)
            if (brindle::Image* holder = Rewards[i].Get()) holder->GetTransform().SetLocalScale({scale, scale, 1.0f});
        t += frameTime();
        const float along = std::min(t, 1.0f);
        // A straight line from start to target: for x from 1000 to 72, along = 0.5 gives 1000 -
        // 928 * 0.5 = 536. The clamp on along keeps a long frame from carrying the flag past its
        // place.
        if (flagTransform) flagTransform->SetLocalPosition(start + (brindle::Vector3(FLAG_TARGET) - start) * along);
        co_await brindle::WaitNextFrame();
    }

    playSound("Flag");
    const UiEndBattleEvent counts = _rememberLastEvent.value_or(UiEndBattleEvent(false, 0, 0, 0, 0, 0, 0));
    if (levelText) levelText->SetText(std::to_string(counts.Level));
    if (brindle::GameObject* other = OtherTransform.Get()) {
        const std::pair<const char*, int> values[] = {
            {"waves", counts.Waves}, {"kills", counts.Killed}, {"wounded", counts.Wounded}};
        for (const auto& [name, value] : values)
            if (brindle::GameObject* found = findDescendant(*other, name))
                if (auto* text = found->GetComponent<brindle::Text>()) text->SetText(std::to_string(value));
    }
    std::vector<brindle::Image*> holderImages;
    for (size_t i = 0; i < shown; ++i)
        if (brindle::Image* holder = Rewards[i].Get()) holderImages.push_back(holder);
    co_await brindle::WaitNextFrame();

    show(CloseButton, true);
    show(CloseButtonImage, true);
    // Each step adds one frame's time but waits two frames, so at a steady frame rate the fade
    // lasts about two seconds. Closing during it still stops the routine from outside.
    for (float t = 0.0f; t < 1.0f;) {
        t += frameTime();
        const float alpha = std::min(t, 1.0f);
        fadeImage(BackLight.Get(), alpha / 3.0f);
        for (brindle::Image* image : holderImages) fadeImage(image, alpha);
        for (brindle::Image* image : otherImages) fadeImage(image, alpha);
        fadeImage(levelImage, alpha);
        for (brindle::Text* text : otherTexts) fadeText(text, alpha);
        fadeText(levelText, alpha);
        co_await brindle::WaitNextFrame();
        co_await brindle::WaitNextFrame();
    }

    // The holders' own images fade out again at 0.4 per second, in about 2.5 seconds; this loop
    // does not touch the tints of their icons and amounts.
    for (float t = 1.0f; t > 0.0f;) {
        t -= frameTime() * 0.4f;
        for (brindle::Image* image : holderImages) fadeImage(image, std::max(t, 0.0f));
        co_await brindle::WaitNextFrame();
    }

    // From here closing no longer stops the routine from outside: HandleBackButtonClick sets
    // _stopRoutine, and the loops below see it before their next step.
    _animation = false;
    brindle::Image* glow = ButtonGlow.Get();
    for (int blink = 0; blink < 10 && glow; ++blink) {
        float alpha = 0.0f;
        while (alpha < 1.0f) {
            if (_stopRoutine) co_return;
            alpha += frameTime();
            fadeImage(glow, std::min(alpha, 1.0f));
            co_await brindle::WaitNextFrame();
        }
        while (alpha > 0.0f) {
            if (_stopRoutine) co_return;
            alpha -= frameTime();
            fadeImage(glow, std::max(alpha, 0.0f));
            co_await brindle::WaitNextFrame();
        }
    }
}

// Works at any stage of the summary, and also when none was started, as after a backend error.
// Only the way of ending the routine differs; the camera calls, the hiding and the event follow in
// either case.
void BattleResultPanelBehaviour::HandleBackButtonClick() {
    if (_animation) {
        if (_mainRoutine) StopRoutine(*_mainRoutine);
        _mainRoutine.reset();
        // A stopped routine never reaches its own reset of this flag; without this line Animating
        // would stay true after closing.
        _animation = false;
    } else {
        _stopRoutine = true;
    }
    _services.Camera->GoToTown();
    _services.Camera->SetEnablePtz(true);
    show(All, false);
    // The next summary only switches slots on, so any left visible here would show again even if
    // that battle has fewer rewards.
    hideSlots();
    _services.Events->SendMessage(UiMenuClosedEvent());
}

}  // namespace brindlemark
