#pragma once

#include "engine/core/vector3.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/time/routine.hpp"
#include "foundation/events/ui_end_battle_event.hpp"
#include "foundation/models/reward.hpp"
#include "progression/backend/i_backend_client.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {
class Container;
class GameObject;
class Image;
class Text;
}  // namespace brindle

namespace brindlemark {

class EventService;
class GameModelService;
class ICameraControl;
class LocalizationService;
class SoundManager;
class SpriteCache;
class SubscriptionHolder;
class TutorialService;
class UIMissionsManager;
struct FinishBattleResult;

/// The panel shown after every battle. It settles the battle with the backend (a tutorial mission's rewards come
/// from the tutorial data), credits the rewards to the player's resources at once, hands the missions that come
/// back to the missions map, and plays its summary: the win or lose flag flies in, the rewards grow, the mission
/// level and the counts of waves, kills and wounded fade in, and the close button's glow blinks. Closing it, at
/// any moment, sends the camera back to the town and announces UiMenuClosedEvent.
///
/// A scene component on an object that stays active; the panel itself is `All`, shown while it is open. Rewards
/// beyond the panel's slots are credited but not shown. Main thread only.
class BattleResultPanelBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    /// The flag's landing place, in its parent's local space.
    static constexpr brindle::Vector3 FLAG_TARGET{72.0f, 35.0f, 0.0f};
    /// Icon sprites are REWARD_ICON_PREFIX + the reward's type.
    static constexpr const char* REWARD_ICON_PREFIX = "Sprites/RewardIcons/Icon_";

    // Set in the scene.
    brindle::Ref<brindle::GameObject> All;
    /// Flag sprites (resource keys).
    std::string WinFlag;
    std::string LoseFlag;
    brindle::Ref<brindle::Image> ButtonGlow;
    brindle::Ref<brindle::Image> Back;
    brindle::Ref<brindle::Image> BackLight;
    brindle::Ref<brindle::Image> FlagImage;
    brindle::Ref<brindle::Text> FlagText;
    /// Reward holders: each an image with a child "icon" image and a child amount text.
    std::vector<brindle::Ref<brindle::Image>> Rewards;
    /// One slot object per holder, same order.
    std::vector<brindle::Ref<brindle::GameObject>> RewardSlots;
    /// The mission level's image, with its text below it.
    brindle::Ref<brindle::Image> MissionLevelTransform;
    /// Holder of the other images and texts; its texts "waves", "kills" and "wounded" show the battle's counts.
    brindle::Ref<brindle::GameObject> OtherTransform;
    brindle::Ref<brindle::GameObject> CloseButton;
    brindle::Ref<brindle::Image> CloseButtonImage;

    /// What the panel works with; all but Tutorial, Sound and Missions are required and must outlive it.
    struct Services {
        IBackendClient* Backend = nullptr;
        EventService* Events = nullptr;
        SpriteCache* Sprites = nullptr;
        GameModelService* GameModel = nullptr;
        ICameraControl* Camera = nullptr;
        LocalizationService* Localization = nullptr;
        TutorialService* Tutorial = nullptr;
        SoundManager* Sound = nullptr;
        UIMissionsManager* Missions = nullptr;
    };

    BattleResultPanelBehaviour();
    ~BattleResultPanelBehaviour() override;

    void Inject(brindle::Container& container) override;
    /// Keeps the services and subscribes to UiEndBattleEvent.
    void Inject(const Services& services);

    /// The close button (also used when the backend answers with an error).
    void HandleBackButtonClick();

    // What the panel shows, for the tutorial and tests.
    bool Opened() const;
    /// The summary is still animating (steps before the glow's blinking).
    bool Animating() const { return _animation; }
    const std::optional<UiEndBattleEvent>& LastEvent() const { return _rememberLastEvent; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool handleUiEndBattle(const UiEndBattleEvent& e);
    void handleResult(int settlement, const BackendError& error, const std::optional<FinishBattleResult>& result);
    void saveRewards(const std::vector<Reward>& rewards);
    brindle::Routine summary(std::vector<Reward> rewards);
    void hideSlots();
    void playSound(const char* key);

    Services _services;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    bool _animation = false;
    bool _stopRoutine = false;
    std::optional<UiEndBattleEvent> _rememberLastEvent;
    std::optional<brindle::RoutineHandle> _mainRoutine;
    /// Counts the battle ends: only the answer to the latest one is taken, and only once.
    int _settlement = 0;
    int _settled = 0;
};

}  // namespace brindlemark
