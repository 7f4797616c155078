#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/enums/e_tutorial_trigger.hpp"
#include "foundation/services/i_tutorial_tap_filter.hpp"
#include "progression/tutorial/i_tutorial_presenter.hpp"
#include "progression/tutorial/tutorial_model.hpp"
#include "progression/tutorial/tutorial_stage_model.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {
class Container;
class GameObject;
class Image;
class Input;
class RectTransform;
class Transform;
}  // namespace brindle

namespace brindlemark {

class BattleZoneBehaviour;
class BattleZoneSectorBehaviour;
class EventService;
class GameModelService;
class IBattleStarter;
class ITimeService;
class SlicedFade;
class SubscriptionHolder;
class TowerControllerBehaviour;
class TutorialBacklightOnScene;
class TutorialButtonEvent;
class TutorialPopupTextBehaviour;
class TutorialStatusEvent;
class TutorialTriggerEvent;
class UiService;

/// The tutorial on screen: the component of the object named "Tutorial" in the "TutorialCanvas" template, made by
/// the tutorial service while the tutorial is unfinished.
///
/// It keeps the current stage of the script, plays it when the game reports the stage's moment
/// (TutorialTriggerEvent) and its condition holds, shows the trainer's words, highlights what the player must tap,
/// locks the rest of the screen, stops game time for a `Pause` stage and moves on when the right tap arrives
/// (TutorialButtonEvent). Nothing plays before the Start status. A `Pause` stage gives game time back as it found
/// it, and keeps it stopped while it plays even when someone else restarts it meanwhile (a backend call that ends
/// under the stage); that restart then takes effect when the stage ends.
///
/// The object is destroyed by the tutorial service when the last stage is passed; destruction is deferred, so the
/// handler that reported the end finishes first. Main thread only.
class TutorialBehaviour : public brindle::Component,
                          public brindle::IInjectable,
                          public ITutorialPresenter,
                          public ITutorialTapFilter {
public:
    /// Canvas units the highlight frame is larger than its widget, each way.
    static constexpr float BACKLIGHT_RECT_SIZE_OFFSET = 30.0f;
    /// Alpha of the lock's image (89/255); 0 with `BacklightSubjectOverlayException`.
    static constexpr float LOCK_ALPHA = 0.3490196f;
    /// Backlight values that name no object.
    static constexpr const char* BATTLE_ZONE = "Battle Zone";
    static constexpr const char* SECTOR_BY_SQUAD_KIND = "BattleSectorBySquadKind";
    static constexpr const char* TOWER = "Tower";
    static constexpr const char* TOWER_MENU_SCREEN = "TowerMenu\\Menu";
    /// The roster tab that a stage's TabToOpen switches to.
    static constexpr const char* WEAPON_TAB = "RosterMenuWeaponTab";

    // Set in the template.
    /// The highlight frame drawn around a canvas widget; it takes the tap on the widget.
    brindle::Ref<brindle::RectTransform> BacklightRectButton;
    brindle::Ref<brindle::Image> BacklightArrow;
    brindle::Ref<SlicedFade> BacklightFade;
    /// Full-screen, catches taps.
    brindle::Ref<brindle::Image> LockBackground;
    /// Above the lock: a highlighted widget is moved here.
    brindle::Ref<brindle::RectTransform> SubjectPanel;
    /// Shown where a wrong tap landed; its animation restarts each time.
    brindle::Ref<brindle::GameObject> MissClick;
    /// The speech cloud.
    brindle::Ref<TutorialPopupTextBehaviour> PopupText;

    /// Everything the presenter talks to; the battle parts may be absent (a scene without the battle ground).
    struct Services {
        EventService* Events = nullptr;
        UiService* Screens = nullptr;
        ITimeService* Time = nullptr;
        GameModelService* Models = nullptr;
        /// The battle zone with its sectors.
        BattleZoneBehaviour* BattleZone = nullptr;
        /// Starts the tutorial battles.
        IBattleStarter* BattleStarter = nullptr;
        /// The tower with its floor selectors.
        TowerControllerBehaviour* Tower = nullptr;
        /// Where the pointer is, for the miss-click marker.
        const brindle::Input* Input = nullptr;
    };

    TutorialBehaviour();
    ~TutorialBehaviour() override;

    /// Resolves the services (the battle parts when bound).
    void Inject(brindle::Container& container) override;
    /// Keeps the services (each must outlive the component), subscribes to the tutorial's messages, clears the
    /// screen as after a stage (game time is left stopped until start-up resumes it) and hides the miss-click
    /// marker.
    void Inject(Services services);

    void SetModel(const TutorialModel& model, int stageNum) override;
    int GetStageNum() const override { return _stageNum; }
    bool HasPlayingStage() const override { return _playingStage; }
    bool HasWaitSpriteClick() const override;
    std::optional<std::vector<Mission>> GetMissions() const override;
    std::string GetTabToOpen() const override;
    bool CanPressSprite(const std::string& backlight) const override;
    bool CanPressButton(const std::string& button) const override;
    /// Whether the taps on floors and sectors are no longer filtered.
    bool CanAttackEnemiesOnWay() const;

    bool IsWritingText() const override;
    bool HasWaitSectorClick() const override;
    /// The same for a floor tap (no caller).
    bool HasWaitFloorClick() const;
    bool HasSkipSectorClick(const std::string& sectorName) const override;
    bool HasSkipFloorClick(const std::string& defenceZoneName) const override;

    /// Moves the miss-click marker to the pointer and restarts its animation.
    void ShowMissClick();

    /// The current stage, or none.
    const TutorialStageModel* CurrentStage() const { return _stage ? &*_stage : nullptr; }
    bool PlayingTutorial() const { return _playingTutorial; }
    ETutorialTrigger LastTrigger() const { return _lastTrigger; }
    bool BacklightingActive() const { return _backlightingActive; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool handleButtonEvent(const TutorialButtonEvent& e);
    bool handleTriggerEvent(const TutorialTriggerEvent& e);
    bool handleTutorialStatusEvent(const TutorialStatusEvent& e);
    void onTrigger(ETutorialTrigger trigger);
    bool conditionHolds(const TutorialStageModel& stage) const;
    bool anyStageSoFar(bool TutorialStageModel::*flag) const;
    bool checkSubject(const std::string& subject) const;
    void playStage();
    bool backlight(const std::string& name);
    void highlightWidget(brindle::GameObject& widget);
    void nextStage();
    void stopStage();
    void setFloorsBacklight(bool visible);
    void setSectorsBacklight(bool visible);
    void setSectorBacklight(BattleZoneSectorBehaviour& sector, bool visible);
    void showObject(brindle::GameObject* object, bool shown);
    brindle::GameObject* findObject(const std::string& name) const;

    TutorialModel _model;
    bool _playingTutorial = false;
    bool _playingStage = false;
    int _stageNum = 0;
    std::optional<TutorialStageModel> _stage;
    ETutorialTrigger _lastTrigger = ETutorialTrigger::None;
    bool _backlightingActive = false;
    brindle::Ref<brindle::GameObject> _clickableButton;
    brindle::Ref<TutorialBacklightOnScene> _clickableBacklightOnScene;
    brindle::Ref<BattleZoneSectorBehaviour> _sector;
    brindle::Ref<brindle::GameObject> _townButton;
    bool _lastPauseState = false;
    brindle::Ref<brindle::GameObject> _savedParent;
    int _savedSiblingIndex = -1;
    std::vector<brindle::Ref<BattleZoneSectorBehaviour>> _sectors;

    Services _services;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
};

}  // namespace brindlemark
