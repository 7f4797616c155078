#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/spell_model.hpp"
#include "foundation/util/game_timer.hpp"

#include <optional>

namespace brindlemark {

class ISpellContext;
class ITimeService;

/// A spell that acts over time on a sector (a plain object owned by the spell manager): started once, updated
/// every frame while it runs, finished by its own timer (a positive `Duration` of game time) or at the battle's end.
class SpellBase {
public:
    /// context and timeService must outlive the spell; sector may be empty.
    SpellBase(SpellModel model, ISpellContext& context, const ITimeService& timeService,
              brindle::Ref<brindle::GameObject> sector);
    virtual ~SpellBase() = default;

    virtual void Start() {}
    /// Asks the manager to finish the spell once its timer has run out.
    virtual void Update();
    virtual void Finish() {}

    /// True when the spell lasts until the battle ends.
    bool IsWaitingFinishBattle() const;
    const SpellModel& Model() const { return _model; }

protected:
    brindle::Ref<brindle::GameObject> _sector;
    SpellModel _model;
    ISpellContext& _spellManager;
    const ITimeService& _timeService;
    std::optional<GameTimer> _finishTimer;
};

}  // namespace brindlemark
