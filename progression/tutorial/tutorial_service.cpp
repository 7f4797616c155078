/*
 * Starts the tutorial from saved progress, answers the game's questions about what is allowed at
 * the current stage, and records progress as status events arrive. Initialize must run first: it
 * subscribes, creates the presenter object and hands it the script. Most queries go through the
 * presenter, and when it is absent they fall back to a fixed answer, so callers need not know
 * whether a tutorial is running. Status events move the checkpoint, report stages and send changed
 * progress to the backend.
 */
#include "progression/tutorial/tutorial_service.hpp"

#include "engine/assets/text_resources.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/net/attribution_client.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/tutorial_status_event.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/services/analytics_adapter.hpp"
#include "progression/backend/i_backend_client.hpp"
#include "progression/tutorial/attribution_reporter.hpp"
#include "progression/tutorial/i_tutorial_host.hpp"
#include "progression/tutorial/i_tutorial_presenter.hpp"
#include "progression/tutorial/tutorial_host.hpp"

#include <algorithm>

namespace brindlemark {

TutorialService::TutorialService(EventService& eventService, ITutorialHost& host, AnalyticsAdapter& analyticsAdapter,
                                 IBackendClient& backendClient, brindle::Preferences& preferences,
                                 IAttributionReporter& attribution)
    : _eventService(eventService),
      _host(host),
      _subscriptions(std::make_unique<SubscriptionHolder>(eventService)),
      _analyticsAdapter(analyticsAdapter),
      _backendClient(backendClient),
      _preferences(preferences),
      _attribution(attribution) {}

// The delegated constructor binds references to the pointed-to objects while the parameters still
// own them. Moving the pointers into the members afterwards leaves those objects where they are,
// so the references stay valid.
TutorialService::TutorialService(EventService& eventService, std::unique_ptr<ITutorialHost> host,
                                 AnalyticsAdapter& analyticsAdapter, IBackendClient& backendClient,
                                 brindle::Preferences& preferences, std::unique_ptr<IAttributionReporter> attribution)
    : TutorialService(eventService, *host, analyticsAdapter, backendClient, preferences, *attribution) {
    _ownedHost = std::move(host);
    _ownedAttribution = std::move(attribution);
}

std::unique_ptr<TutorialService> TutorialService::Create(brindle::Container& container) {
    auto host = std::make_unique<TutorialHost>(container.Resolve<brindle::Scene>(), container.Resolve<ObjectFactory>(),
                                               container.Resolve<brindle::TextResources>());
    // The attribution client is optional: the reporter is given a null pointer when none is bound.
    auto attribution = std::make_unique<AttributionReporter>(container.TryResolve<brindle::AttributionClient>());
    return std::unique_ptr<TutorialService>(new TutorialService(
        container.Resolve<EventService>(), std::move(host), container.Resolve<AnalyticsAdapter>(),
        container.Resolve<IBackendClient>(), container.Resolve<brindle::Preferences>(), std::move(attribution)));
}

TutorialService::~TutorialService() = default;

void TutorialService::Initialize(const std::optional<TutorialData>& tutorialData) {
    // Kept as received, so that with no saved progress the first save is always sent.
    _lastSavedData = tutorialData;
    // Returning before the subscription means that a disallowed tutorial handles no status events
    // and saves nothing.
    if (!_host.TutorialAllowed()) return;

    _subscriptions->Subscribe(this, &TutorialService::handleTutorialStatusEvent);
    const TutorialData data = tutorialData.value_or(TutorialData{});
    _tutorialFinished = data.Finished == 1;
    _checkpointNum = data.StageNum;
    if (_tutorialFinished) return;

    brindle::GameObject* object = _host.CreateTutorialObject();
    if (!object) return;
    ITutorialPresenter* tutorial = object->GetComponent<ITutorialPresenter>();
    if (!tutorial) {
        brindle::Log::Error("The 'Tutorial' object has no tutorial presenter: the tutorial stays off");
        object->Destroy();
        return;
    }
    std::optional<TutorialModel> model = _host.LoadScript();
    if (!model) {
        // A broken script cannot be played; the game goes on without the tutorial.
        object->Destroy();
        return;
    }
    _model = std::move(*model);
    // The saved number may not fit the present script, and it is used as an index later. With 10
    // stages, 0 to 9 are accepted.
    if (_checkpointNum < 0 || _checkpointNum >= static_cast<int>(_model.Stages.size())) {
        brindle::Log::Error(std::string(TutorialModel::RESOURCE) + ": the saved stage " +
                            std::to_string(_checkpointNum) + " is not in the script: resuming at stage 0");
        _checkpointNum = 0;
    }
    // The presenter is looked up through this reference on each query, so it has to be set for the
    // queries to see the tutorial.
    _tutorial = brindle::Ref<brindle::GameObject>(object);
    tutorial->SetModel(_model, _checkpointNum);
    Showing = true;
}

ITutorialPresenter* TutorialService::presenter() const {
    brindle::GameObject* object = _tutorial.Get();
    return object ? object->GetComponent<ITutorialPresenter>() : nullptr;
}

// Tells whether a stage from 0 up to and including the current one has the flag; a stage number
// past the end is capped at the last stage. None means that there is no presenter, which lets each
// caller choose its own default.
std::optional<bool> TutorialService::anyStageSoFar(bool TutorialStageModel::*flag) const {
    const ITutorialPresenter* tutorial = presenter();
    if (!tutorial) return std::nullopt;
    const int last = std::min(tutorial->GetStageNum(), static_cast<int>(_model.Stages.size()) - 1);
    for (int i = 0; i <= last; ++i)
        if (_model.Stages[i].*flag) return true;
    return false;
}

// A flag set at stage 3 keeps spells off during stages 0 to 2 and on from stage 3, even if later
// stages lack it. Without a tutorial they are allowed.
bool TutorialService::CanUseSpells() const { return anyStageSoFar(&TutorialStageModel::SpellsPanel).value_or(true); }

bool TutorialService::CanDamageOnDefenders() const {
    return anyStageSoFar(&TutorialStageModel::DamageOnDefenders).value_or(true);
}

bool TutorialService::CanUseTacticalPause() const {
    return anyStageSoFar(&TutorialStageModel::PauseButton).value_or(true);
}

bool TutorialService::CanAttackEnemiesOnWay() const {
    return anyStageSoFar(&TutorialStageModel::AttackEnemiesOnWay).value_or(true);
}

// Works the other way round from its neighbours: it holds only while a tutorial is present and no
// stage so far has switched it off. Without a presenter the answer is false.
bool TutorialService::CanUseOneShot() const {
    const std::optional<bool> off = anyStageSoFar(&TutorialStageModel::OneShotOff);
    return off.has_value() && !*off;
}

bool TutorialService::CanPressSprite(const std::string& backlight) const {
    const ITutorialPresenter* tutorial = presenter();
    return !tutorial || tutorial->CanPressSprite(backlight);
}

bool TutorialService::CanPressButton(const std::string& button) const {
    const ITutorialPresenter* tutorial = presenter();
    return !tutorial || tutorial->CanPressButton(button);
}

bool TutorialService::HasPlayingStage() const {
    const ITutorialPresenter* tutorial = presenter();
    return tutorial && tutorial->HasPlayingStage();
}

bool TutorialService::HasWaitSpriteClick() const {
    const ITutorialPresenter* tutorial = presenter();
    return tutorial && tutorial->HasWaitSpriteClick();
}

std::optional<std::vector<Mission>> TutorialService::GetMissions() const {
    const ITutorialPresenter* tutorial = presenter();
    if (!tutorial) return std::nullopt;
    return tutorial->GetMissions();
}

// Searches the service's own copy of the script, so battles are still found after the tutorial
// object is gone. The first match wins, and an unloaded script gives none.
std::optional<Mission> TutorialService::GetMission(int id) const {
    for (const Mission& mission : _model.Missions)
        if (mission.Id == id) return mission;
    return std::nullopt;
}

// Adds up the gold of the battles not yet finished. With first rewards of 100 and 50 "Money", the
// result is 150 before FIRST_BATTLE_FINISH_STAGE, 50 before SECOND_BATTLE_FINISH_STAGE and 0 from
// there on. Negative counts are taken as 0.
int TutorialService::GetGoldShift() const {
    const ITutorialPresenter* tutorial = presenter();
    if (!tutorial) return 0;
    // Only gold is held back: a battle whose first reward is food or scrolls shifts no gold.
    const auto firstReward = [](const Mission& mission) {
        if (mission.Rewards.empty() || mission.Rewards.front().Type != "Money") return 0;
        return std::max(0, mission.Rewards.front().Count);
    };
    const int stage = tutorial->GetStageNum();
    if (stage < FIRST_BATTLE_FINISH_STAGE) {
        int sum = 0;
        for (const Mission& mission : _model.Missions) sum += firstReward(mission);
        return sum;
    }
    if (stage < SECOND_BATTLE_FINISH_STAGE) return _model.Missions.size() > 1 ? firstReward(_model.Missions[1]) : 0;
    return 0;
}

std::string TutorialService::GetTabToOpen() const {
    const ITutorialPresenter* tutorial = presenter();
    return tutorial ? tutorial->GetTabToOpen() : std::string();
}

// Finds the stage to restart from, so that a run of stages between a Start and a Finish checkpoint
// is replayed from its beginning. With Start at 3 and Finish at 6, stages 3 to 6 resume at 3 and
// stage 7 resumes at 7.
int TutorialService::ResumePoint(int stageNum) const {
    if (stageNum < 0) return stageNum;
    std::optional<int> openStart;
    const int last = std::min(stageNum, static_cast<int>(_model.Stages.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        const ETutorialCheckpointType checkpoint = _model.Stages[i].Checkpoint;
        if (checkpoint == ETutorialCheckpointType::Start) {
            // A later Start replaces an earlier one that is still open.
            openStart = i;
        } else if (checkpoint == ETutorialCheckpointType::Finish && i < stageNum) {
            // Finish closes the run only once it has been passed; while it is the current stage,
            // the run still counts as open.
            openStart.reset();
        }
    }
    if (last == stageNum && _model.Stages[stageNum].Checkpoint == ETutorialCheckpointType::Start) return stageNum;
    return openStart.value_or(stageNum);
}

bool TutorialService::handleTutorialStatusEvent(const TutorialStatusEvent& e) {
    if (e.Status == ETutorialStatus::Finish) {
        Showing = false;
        _tutorialFinished = true;
        if (brindle::GameObject* object = _tutorial.Get()) object->Destroy();
        // Destruction is deferred, so the reference is cleared here to make the queries give their
        // no-tutorial answers at once.
        _tutorial = {};
    } else if (e.Status == ETutorialStatus::NextStage) {
        reportStage(e.StageNum);
        _checkpointNum = ResumePoint(e.StageNum);
        // A skipped stage is not replayed: progress moves to the one after it, or stays on the
        // last. With 10 stages, 4 gives 5 and 9 gives 9.
        if (e.Skip)
            _checkpointNum = e.StageNum + 1 < static_cast<int>(_model.Stages.size()) ? e.StageNum + 1 : e.StageNum;
    }
    save();
    return true;
}

void TutorialService::reportStage(int stageNum) {
    // The highest reported stage is kept in the preferences, so stages replayed from a checkpoint
    // or after a restart are not reported again. With 5 stored, stages up to 5 return here and 6
    // is sent.
    if (_preferences.GetInt(REPORTED_STAGE_KEY, 0) >= stageNum) return;
    _analyticsAdapter.AddEvent("Tutorial", Json{{"Stage", stageNum}});
    if (stageNum == TUTORIAL_FINISHED_STAGE) _attribution.TrackEvent("Tutorial finished");
    _preferences.SetInt(REPORTED_STAGE_KEY, stageNum);
    _preferences.Save();
}

void TutorialService::save() {
    const TutorialData data{_tutorialFinished ? 1 : 0, _checkpointNum};
    // Status events often leave the progress unchanged, for instance while a run keeps resuming at
    // its Start; such saves are dropped.
    if (_lastSavedData && *_lastSavedData == data) return;
    _lastSavedData = data;
    // The callback captures nothing, so it does not depend on the service still existing when the
    // answer comes.
    _backendClient.SaveTutorial(data, [](const BackendError& error) {
        if (error) brindle::Log::Error("Tutorial save error: " + *error);
    });
}

}  // namespace brindlemark
