/*
 * Runs a support squad's cast cycle on two timers. Init arms the prepare timer; when it ends,
 * prepare either re-arms it for the cooldown or orders the members to cast and arms the cast
 * timer, whose end calls cast to land the impact and start the next cooldown. Members must be
 * added before Init, which does nothing without a model.
 */
#include "battle/ai/support_squad_controller.hpp"

#include "battle/ai/i_impact_manager.hpp"
#include "battle/ai/support_behaviour.hpp"
#include "battle/ai/target_searcher_factory.hpp"
#include "foundation/models/enemy_model.hpp"
#include "foundation/sound/sound_manager.hpp"

namespace brindlemark {

void SupportSquadController::Init() {
    const EnemyModel* model = GetModel();
    if (!model) return;
    _readyToCast = false;
    _castCooldown = model->Impact != ImpactModel{} ? model->Impact.Cooldown : DEFAULT_CAST_COOLDOWN;
    _prepareTimer.emplace(*_services.Time, PREPARE_TIME);
}

void SupportSquadController::Update() {
    // Neither timer is polled outside Idle, nor before an update has seen the squad in Move.
    if (_readyToCast && _state == ESquadState::Idle) {
        if (_prepareTimer && _prepareTimer->Update()) prepare();
        if (_castTimer && _castTimer->Update()) {
            _castTimer.reset();
            cast();
        }
    } else if (_state == ESquadState::Move) {
        _readyToCast = true;
    }
}

bool SupportSquadController::HasTargetsToCast() const {
    const EnemyModel* model = GetModel();
    if (!model || !_services.Searchers) return false;
    auto targets = _services.Searchers->Create(*this, model->Impact);
    return targets && !targets->empty();
}

void SupportSquadController::prepare() {
    if (!HasTargetsToCast()) {
        _prepareTimer.emplace(*_services.Time, _castCooldown);
        return;
    }
    for (CharacterBehaviour* member : GetSlaves())
        if (auto* support = dynamic_cast<SupportBehaviour*>(member)) support->Cast();
    _prepareTimer.reset();
    _castTimer.emplace(*_services.Time, CAST_TIME);
}

void SupportSquadController::cast() {
    const EnemyModel* model = GetModel();
    if (!model || !_services.Searchers) return;
    // The targets are searched anew, because squads may have moved or gone during the second since
    // prepare.
    auto targets = _services.Searchers->Create(*this, model->Impact);
    if (!targets) return;
    if (_services.Sounds) _services.Sounds->SoundPlayByType(model->Impact.SoundKind);
    if (_services.Impacts) _services.Impacts->Cast(model->Impact, *targets);
    _prepareTimer.emplace(*_services.Time, _castCooldown);
}

}  // namespace brindlemark
