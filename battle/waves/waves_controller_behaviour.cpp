/*
 * Drives a battle as a loop fed by events. StartBattle builds the waves and calls startNextWave,
 * which announces the front wave and starts a routine that hands it to the battle zone after a
 * delay. When that wave is reported destroyed, the handler erases it and calls startNextWave
 * again, until the list is empty and the battle is won. Losing and leaving go through finishBattle
 * as well. _inBattle gates the whole flow, and since messages can re-enter this class, it is set
 * before the start is announced and cleared before the end is.
 */
#include "battle/waves/waves_controller_behaviour.hpp"

#include "battle/tower/tower_controller_behaviour.hpp"
#include "battle/waves/enemy_wave_generator.hpp"
#include "battle/zones/battle_zone_behaviour.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/start_wave_event.hpp"
#include "foundation/events/tower_destroy_event.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/wave_destroyed_event.hpp"
#include "foundation/services/analytics_adapter.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "foundation/ui/trainer_message_params.hpp"

#include <algorithm>

namespace brindlemark {

WavesControllerBehaviour::WavesControllerBehaviour() = default;
WavesControllerBehaviour::~WavesControllerBehaviour() = default;

void WavesControllerBehaviour::InstallBindings(brindle::Container& container) {
    container.BindInstance(*this).WithInterfaces<IBattleStarter, IBattleFinisher>();
}

void WavesControllerBehaviour::Inject(brindle::Container& container) {
    Services services;
    services.Events = &container.Resolve<EventService>();
    services.Waves = &container.Resolve<EnemyWaveGenerator>();
    // These three are optional, and their users below check for null.
    services.Sounds = container.TryResolve<SoundManager>();
    services.Screens = container.TryResolve<UiService>();
    services.Analytics = container.TryResolve<AnalyticsAdapter>();
    Inject(services);
}

void WavesControllerBehaviour::Inject(Services services) {
    _services = services;
    _subscriptions.emplace(*_services.Events);
    _subscriptions->Subscribe(this, &WavesControllerBehaviour::handleWaveDestroyed);
    _subscriptions->Subscribe(this, &WavesControllerBehaviour::handleCharacterDead);
    _subscriptions->Subscribe(this, &WavesControllerBehaviour::handleTowerDestroy);
}

void WavesControllerBehaviour::Awake() { _battleZone = GetGameObject().GetComponent<BattleZoneBehaviour>(); }

void WavesControllerBehaviour::OnDestroy() {
    if (_subscriptions) _subscriptions->Dispose();
}

bool WavesControllerBehaviour::noFloorWithDefenders() const {
    const TowerControllerBehaviour* tower = Tower.Get();
    // A missing tower counts as having no defenders, so no battle can start without one.
    return !tower || tower->GetFloorsWithCharacters().empty();
}

void WavesControllerBehaviour::StartBattle(const Mission& mission) {
    _rememberMission = mission;
    if (_inBattle) {
        brindle::Log::Warning("A battle is running; mission " + std::to_string(mission.Id) + " does not start");
        return;
    }
    if (noFloorWithDefenders()) {
        if (_services.Screens)
            _services.Screens->AddToBackstack(TRAINER_MESSAGE_SCREEN, TrainerMessageParams{NEED_HEROES_TEXT});
        return;
    }
    _waves = _services.Waves->GenerateFromMission(mission);
    // Set before the Started message so that its handlers already see a running battle and can end
    // it; startNextWave then returns at its first check.
    _inBattle = true;
    _services.Events->SendMessage(BattleStateChangeEvent(EBattleState::Started, _waves));
    if (_services.Analytics) {
        Json ids = Json::array();
        for (const Wave& wave : mission.Waves) ids.push_back(wave.Id);
        _services.Analytics->AddEvent("Start battle", Json{{"Waves", ids}, {"Type", mission.Type}});
    }
    startNextWave();
}

void WavesControllerBehaviour::startNextWave() {
    if (!_inBattle) return;
    // A mission without waves is won right here, straight after its start.
    if (_waves.empty()) {
        finishBattle(EBattleState::Won);
        return;
    }
    _services.Events->SendMessage(TutorialTriggerEvent(ETutorialTrigger::StartWave));
    _services.Events->SendMessage(StartWaveEvent());
    if (_services.Sounds) _services.Sounds->SoundPlayByType("NextWave");
    if (!_inBattle) return;  // a handler of the start ended the battle
    // The wave stays at the front of _waves while it fights; only its destruction removes it.
    _waveRoutine = StartRoutine(startWave(_waves.front()));
}

brindle::Routine WavesControllerBehaviour::startWave(std::shared_ptr<EnemyWave> wave) {
    co_await brindle::WaitSeconds(WAVE_DELAY);
    // The handle is cleared before the hand-over, so that a finishBattle reached from inside
    // StartWave does not try to stop the routine it is running in.
    _waveRoutine.reset();
    if (_inBattle && _battleZone) _battleZone->StartWave(std::move(wave));
}

void WavesControllerBehaviour::finishBattle(EBattleState state) {
    // A battle ends once; a wave waiting for its hand-over goes with it.
    if (!_inBattle) return;
    // Cleared before the message goes out: a handler that calls StopBattle or LeaveBattle in
    // response then returns at the check above, and only one end is announced.
    _inBattle = false;
    if (_waveRoutine) {
        StopRoutine(*_waveRoutine);
        _waveRoutine.reset();
    }
    _services.Events->SendMessage(BattleStateChangeEvent(state, {}));
}

void WavesControllerBehaviour::StopBattle() { finishBattle(EBattleState::Lose); }

void WavesControllerBehaviour::LeaveBattle() { finishBattle(EBattleState::Leave); }

int WavesControllerBehaviour::GetKilledWavesCount() const {
    // With five waves in the mission and three left in _waves, the result is 2. finishBattle
    // leaves _waves as it is, so the count can still be read after the battle.
    return static_cast<int>(_rememberMission.Waves.size()) - static_cast<int>(_waves.size());
}

bool WavesControllerBehaviour::handleWaveDestroyed(const WaveDestroyedEvent& message) {
    if (!_inBattle) return true;
    auto it = std::find(_waves.begin(), _waves.end(), message.Wave);
    // Erased before startNextWave, which would otherwise send the same wave again from the front
    // of the list.
    if (it != _waves.end()) _waves.erase(it);
    startNextWave();
    return true;
}

bool WavesControllerBehaviour::handleCharacterDead(const CharacterDeadEvent&) {
    // A single death ends nothing as long as some floor still has characters.
    if (_inBattle && noFloorWithDefenders()) finishBattle(EBattleState::Lose);
    return true;
}

bool WavesControllerBehaviour::handleTowerDestroy(const TowerDestroyEvent&) {
    // Needs no check of its own, since finishBattle does nothing outside a battle.
    finishBattle(EBattleState::Lose);
    return true;
}

}  // namespace brindlemark
