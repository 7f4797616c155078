#pragma once

#include "battle/i_battle_finisher.hpp"
#include "battle/i_battle_starter.hpp"
#include "battle/waves/enemy_wave.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/di/i_installer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/time/routine.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/models/mission.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindlemark {

class AnalyticsAdapter;
class BattleZoneBehaviour;
class CharacterDeadEvent;
class EnemyWaveGenerator;
class EventService;
class SoundManager;
class TowerControllerBehaviour;
class TowerDestroyEvent;
class UiService;
class WaveDestroyedEvent;
enum class EBattleState;

/// Runs one battle from its start to its end: makes the mission's waves, announces the start, hands the waves one
/// after another (0.3 s of game time after each starts) to the battle zone on its own object, and decides the
/// end: won when no wave is left, lost when the tower falls or no floor keeps a living defender, left when the
/// player leaves. A battle ends once; nothing of it runs after its end. Main thread only.
class WavesControllerBehaviour : public brindle::Component,
                                 public brindle::IInjectable,
                                 public brindle::IInstaller,
                                 public IBattleStarter,
                                 public IBattleFinisher {
public:
    /// Game-time seconds between the start of a wave and its hand-over to the battle zone.
    static constexpr float WAVE_DELAY = 0.3f;
    /// The screen opened when no floor has a living defender, and its text.
    static constexpr const char* TRAINER_MESSAGE_SCREEN = "TrainerMessage";
    static constexpr const char* NEED_HEROES_TEXT = "need-heroes-on-tower";

    /// What the battle flow works with. Events and Waves must outlive the component; the rest may be null.
    struct Services {
        EventService* Events = nullptr;
        const EnemyWaveGenerator* Waves = nullptr;
        SoundManager* Sounds = nullptr;
        UiService* Screens = nullptr;
        AnalyticsAdapter* Analytics = nullptr;
    };

    /// The tower whose floors decide whether a battle can start and go on.
    brindle::Ref<TowerControllerBehaviour> Tower;

    WavesControllerBehaviour();
    ~WavesControllerBehaviour() override;

    /// Registers the component with the container as itself, as the missions map's battle starter and as the
    /// battle panel's finisher.
    void InstallBindings(brindle::Container& container) override;
    void Inject(brindle::Container& container) override;
    void Inject(Services services);

    /// Begins a battle of the mission (nothing but the trainer's message when no floor has a living defender).
    void StartBattle(const Mission& mission) override;
    /// Ends the running battle as lost (the battle panel's countdown ran out).
    void StopBattle() override;
    /// Ends the running battle as left.
    void LeaveBattle() override;
    /// True from Started to the battle's end.
    bool InBattle() const { return _inBattle; }

    int GetCurrentMissionId() const { return _rememberMission.Id; }
    int GetCurrentMissionLevel() const { return _rememberMission.Level; }
    /// The remembered mission's waves minus those still to beat.
    int GetKilledWavesCount() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void startNextWave();
    brindle::Routine startWave(std::shared_ptr<EnemyWave> wave);
    void finishBattle(EBattleState state);
    bool handleWaveDestroyed(const WaveDestroyedEvent& message);
    bool handleCharacterDead(const CharacterDeadEvent& message);
    bool handleTowerDestroy(const TowerDestroyEvent& message);
    bool noFloorWithDefenders() const;

    Services _services;
    std::optional<SubscriptionHolder> _subscriptions;
    BattleZoneBehaviour* _battleZone = nullptr;
    std::vector<std::shared_ptr<EnemyWave>> _waves;
    Mission _rememberMission;
    bool _inBattle = false;
    std::optional<brindle::RoutineHandle> _waveRoutine;
};

}  // namespace brindlemark
