#pragma once

#include "engine/scene/ref.hpp"
#include "foundation/models/mission.hpp"
#include "foundation/services/i_tutorial_gate.hpp"
#include "foundation/services/i_tutorial_state.hpp"
#include "progression/tutorial/tutorial_data.hpp"
#include "progression/tutorial/tutorial_model.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {
class Container;
class GameObject;
class Preferences;
}  // namespace brindle

namespace brindlemark {

class AnalyticsAdapter;
class EventService;
class IAttributionReporter;
class IBackendClient;
class ITutorialHost;
class ITutorialPresenter;
class SubscriptionHolder;
class TutorialStatusEvent;

/// The tutorial's progress and its gates (a container singleton, made when first needed).
///
/// `Initialize` takes the player's progress once the player data has loaded; when the build lets the tutorial
/// run and it is unfinished, the service makes the tutorial canvas and hands the script to its presenter. From
/// then on it answers what the tutorial allows, reports stage progress ("Tutorial" analytics, "Tutorial finished"
/// attribution at stage TUTORIAL_FINISHED_STAGE) and keeps the resume point on the backend, sending it only when
/// it changes. Without a presenter (never made, or destroyed) every gate answers as if there were no tutorial.
/// Main thread only.
class TutorialService : public ITutorialGate, public ITutorialState {
public:
    /// From this stage on the first tutorial battle counts as finished.
    static constexpr int FIRST_BATTLE_FINISH_STAGE = 3;
    /// From this stage on the second tutorial battle counts as finished.
    static constexpr int SECOND_BATTLE_FINISH_STAGE = 21;
    /// Reaching this stage is reported to attribution as the end of the tutorial.
    static constexpr int TUTORIAL_FINISHED_STAGE = 31;
    /// Device preference: the highest stage already reported to analytics.
    static constexpr std::string_view REPORTED_STAGE_KEY = "CorvantaReportedStage";

    /// All collaborators must outlive the service.
    TutorialService(EventService& eventService, ITutorialHost& host, AnalyticsAdapter& analyticsAdapter,
                    IBackendClient& backendClient, brindle::Preferences& preferences,
                    IAttributionReporter& attribution);
    /// The container's factory: the scene, the object factory and the text resources make the host; the attribution
    /// client is taken when bound.
    static std::unique_ptr<TutorialService> Create(brindle::Container& container);
    ~TutorialService();
    TutorialService(const TutorialService&) = delete;
    TutorialService& operator=(const TutorialService&) = delete;

    /// The tutorial is on screen. Read by many parts of the game; set only by the service.
    bool Showing = false;
    /// Showing, for the layers below the tutorial (the input's back key).
    bool IsShowing() const override { return Showing; }

    /// Takes the loaded progress and starts the tutorial when it is unfinished. Absent progress (a backend that
    /// keeps none) is a tutorial not yet started. Called once.
    void Initialize(const std::optional<TutorialData>& tutorialData);

    bool CanUseSpells() const;
    bool CanDamageOnDefenders() const override;
    bool CanUseTacticalPause() const override;
    bool CanAttackEnemiesOnWay() const override;
    /// While the tutorial shows and this holds, every hit kills an enemy. False without a presenter.
    bool CanUseOneShot() const override;
    bool CanPressSprite(const std::string& backlight) const override;
    bool CanPressButton(const std::string& button) const override;
    bool HasPlayingStage() const override;
    bool HasWaitSpriteClick() const override;
    /// The missions the map shows instead of the backend's; none outside the stage that offers them.
    std::optional<std::vector<Mission>> GetMissions() const;
    /// The first tutorial mission with that id, or none.
    std::optional<Mission> GetMission(int id) const;
    /// Gold that start-up takes off the loaded gold: the rewards of the tutorial battles still to be paid.
    int GetGoldShift() const;
    std::string GetTabToOpen() const;

    /// The resume point that the next save sends.
    int CheckpointNum() const { return _checkpointNum; }
    /// The resume point of stage `stageNum`: the start of the checkpoint block it stands in, else itself.
    int ResumePoint(int stageNum) const;

private:
    TutorialService(EventService& eventService, std::unique_ptr<ITutorialHost> host, AnalyticsAdapter& analyticsAdapter,
                    IBackendClient& backendClient, brindle::Preferences& preferences,
                    std::unique_ptr<IAttributionReporter> attribution);

    bool handleTutorialStatusEvent(const TutorialStatusEvent& e);
    ITutorialPresenter* presenter() const;
    /// Whether any stage from 0 to the current one has the flag; none without a presenter.
    std::optional<bool> anyStageSoFar(bool TutorialStageModel::*flag) const;
    void reportStage(int stageNum);
    void save();

    std::unique_ptr<ITutorialHost> _ownedHost;
    std::unique_ptr<IAttributionReporter> _ownedAttribution;

    brindle::Ref<brindle::GameObject> _tutorial;
    TutorialModel _model;
    bool _tutorialFinished = false;
    int _checkpointNum = 0;
    std::optional<TutorialData> _lastSavedData;
    EventService& _eventService;
    ITutorialHost& _host;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    AnalyticsAdapter& _analyticsAdapter;
    IBackendClient& _backendClient;
    brindle::Preferences& _preferences;
    IAttributionReporter& _attribution;
};

}  // namespace brindlemark
