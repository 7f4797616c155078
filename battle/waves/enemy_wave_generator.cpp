/*
 * Expands a mission's waves into lists of enemy records ready to be sent out. For each squad entry
 * it looks the enemy up in the balance once per head and stamps the entry's power on the result.
 * Bad data is logged and narrowed down to the entry concerned, so the remaining waves and squads
 * are still built.
 */
#include "battle/waves/enemy_wave_generator.hpp"

#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/models/battle_sectors.hpp"

namespace brindlemark {

std::unique_ptr<EnemyWaveGenerator> EnemyWaveGenerator::Create(brindle::Container& container) {
    return std::make_unique<EnemyWaveGenerator>(container.Resolve<BalanceService>());
}

std::vector<std::shared_ptr<EnemyWave>> EnemyWaveGenerator::GenerateFromMission(const Mission& mission) const {
    std::vector<std::shared_ptr<EnemyWave>> waves;
    for (const Wave& wave : mission.Waves) {
        auto enemyWave = std::make_shared<EnemyWave>();
        const std::string where = "Mission " + std::to_string(mission.Id) + " wave " + wave.Id;
        if (wave.Squads.size() > BATTLE_SECTOR_COUNT)
            brindle::Log::Error(where + ": " + std::to_string(wave.Squads.size()) + " squad entries for " +
                                std::to_string(BATTLE_SECTOR_COUNT) +
                                " sectors; the entries past the last sector "
                                "are left out");
        for (size_t k = 0; k < wave.Squads.size() && k < BATTLE_SECTOR_COUNT; ++k) {
            const Squad& entry = wave.Squads[k];
            SquadModel squad;
            for (int i = 0; i < entry.Count; ++i) {
                // Each head gets its own lookup result, so setting Power and moving the record
                // away affects no other enemy.
                std::optional<EnemyModel> enemy =
                    _balance.GetEnemyModel(EnemyDescriptor(wave.Race, entry.Type, entry.Kind, entry.Level));
                if (!enemy) {
                    // The entry keeps its place (its sector) but sends nobody.
                    brindle::Log::Error(where + " squad " + std::to_string(k) + ": no enemy " + entry.Kind +
                                        " of level " + std::to_string(entry.Level) + " in the balance; skipped");
                    squad.Enemies.clear();
                    // The descriptor is the same for each head, so stopping here logs one line per
                    // entry instead of Count lines.
                    break;
                }
                enemy->Power = entry.Power;
                squad.Enemies.push_back(std::move(*enemy));
            }
            // Pushed even when empty, because the index is the sector: if entry 1 is unknown,
            // entry 2 must still land at index 2.
            enemyWave->Squads.push_back(std::move(squad));
        }
        waves.push_back(std::move(enemyWave));
    }
    return waves;
}

}  // namespace brindlemark
