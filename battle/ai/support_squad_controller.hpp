#pragma once

#include "battle/ai/squad_controller.hpp"
#include "foundation/util/game_timer.hpp"

#include <optional>

namespace brindlemark {

/// A squad of support enemies: after its first move, while it stands idle, it looks for targets of its impact
/// every cast cooldown (game seconds); when it finds some its members play their cast and a second later the
/// impact lands with its sound. Needs SquadServices::Time.
class SupportSquadController : public SquadController {
public:
    /// Cast cooldown without an impact, and the seconds of the first preparation and of the cast.
    static constexpr float DEFAULT_CAST_COOLDOWN = 5.0f;
    static constexpr float PREPARE_TIME = 1.0f;
    static constexpr float CAST_TIME = 1.0f;

    explicit SupportSquadController(SquadServices services) : SquadController(std::move(services)) {}

    void Init() override;
    void Update() override;
    /// True when the impact's target search finds at least one squad.
    bool HasTargetsToCast() const;

    bool IsCasting() const { return _castTimer.has_value(); }

private:
    void prepare();
    void cast();

    std::optional<GameTimer> _prepareTimer;
    std::optional<GameTimer> _castTimer;
    float _castCooldown = DEFAULT_CAST_COOLDOWN;
    bool _readyToCast = false;
};

}  // namespace brindlemark
