/*
 * Launches one mission as soon as the game is ready and records how its battle ended. Update polls
 * until the balance and the tower floors exist, then start looks the mission up and hands it to
 * the waves controller. From then on Update only counts frames, until handleEndBattle stores the
 * result and its hash. _started and _result drive these phases and are not reset here, so one
 * component plays one mission. Inject has to run before the first Update.
 */
#include "game/mission_starter_behaviour.hpp"

#include "battle/tower/tower_controller_behaviour.hpp"
#include "battle/waves/waves_controller_behaviour.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/ui_end_battle_event.hpp"
#include "foundation/models/model_json.hpp"
#include "foundation/services/game_model_service.hpp"

namespace brindlemark {
namespace {

// Bytes go in lowest first, whatever the machine's byte order: 258 is folded as 2, 1 and six
// zeros.
uint64_t mix(uint64_t hash, int64_t value) {
    // FNV-1a over the value's bytes.
    for (int i = 0; i < 8; ++i) {
        hash ^= static_cast<uint64_t>(value >> (8 * i)) & 0xffu;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

void MissionStarterBehaviour::Inject(brindle::Container& container) {
    _eventService = &container.Resolve<EventService>();
    _balance = &container.Resolve<BalanceService>();
    _models = &container.Resolve<GameModelService>();
    // These three may be absent from a scene. Without a tower Update keeps waiting; without the
    // other two start logs an error.
    _resources = container.TryResolve<brindle::TextResources>();
    _tower = container.TryResolve<TowerControllerBehaviour>();
    _waves = container.TryResolve<WavesControllerBehaviour>();
    _subscriptions.emplace(*_eventService);
    _subscriptions->Subscribe(this, &MissionStarterBehaviour::handleEndBattle);
}

void MissionStarterBehaviour::OnDestroy() {
    if (_subscriptions) _subscriptions->Dispose();
}

void MissionStarterBehaviour::Update() {
    if (_started) {
        if (!_result) ++_frames;
        return;
    }
    // Start-up loads the balance and the player and builds the tower; the battle needs all three.
    if (!_balance->Initialized() || !_tower || _tower->GetAllFloors().empty()) return;
    start();
}

void MissionStarterBehaviour::start() {
    // Set before anything can fail, so a missing mission is logged once and not looked up again on
    // the next frame.
    _started = true;
    if (!_waves || !_resources) {
        brindle::Log::Error("--start-mission: the scene has no battle flow");
        return;
    }
    try {
        const Json json = _resources->ReadJson(MISSIONS_RESOURCE);
        auto list = json.find("Missions");
        if (list == json.end() || !list->is_array()) throw std::runtime_error("/Missions: missing or not a list");
        for (const Json& entry : *list) {
            Mission mission = FromJson<Mission>(entry);
            // The entry is already parsed here, so one that fails to parse ahead of the wanted
            // mission ends the search in the catch below.
            if (mission.Id != _missionId) continue;
            brindle::Log::Debug("Starting mission " + std::to_string(mission.Id));
            _waves->StartBattle(mission);
            return;
        }
        brindle::Log::Error("--start-mission: no mission " + std::to_string(_missionId) + " in " + MISSIONS_RESOURCE);
    } catch (const std::exception& error) {
        brindle::Log::Error(std::string("--start-mission: ") + MISSIONS_RESOURCE + ": " + error.what());
    }
}

bool MissionStarterBehaviour::handleEndBattle(const UiEndBattleEvent& message) {
    // An end that arrives before the start, or after a result is stored, changes nothing.
    if (!_started || _result) return true;
    Result result;
    result.Won = message.Won;
    result.Killed = message.Killed;
    result.Power = message.Power;
    result.Waves = message.Waves;
    result.Wounded = message.Wounded;
    result.Frames = _frames;
    uint64_t hash = 14695981039346656037ull;
    for (int value : {message.Won ? 1 : 0, message.Killed, message.Power, message.Waves, message.Wounded})
        hash = mix(hash, value);
    // Order counts in this hash: the same health values in another defender order give another
    // state.
    for (const DefenderPersistentModel& defender : _models->PlayerModel.Defenders) hash = mix(hash, defender.Health);
    result.StateHash = hash;
    _result = result;
    brindle::Log::Debug("Mission " + std::to_string(message.Id) + " finished: " + (message.Won ? "won" : "not won") +
                        ", killed " + std::to_string(message.Killed) + ", power " + std::to_string(message.Power) +
                        ", waves " + std::to_string(message.Waves) + ", frames " + std::to_string(_frames) +
                        ", state " + std::to_string(hash));
    return true;
}

}  // namespace brindlemark
