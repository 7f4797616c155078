#pragma once

#include "engine/core/color.hpp"
#include "engine/core/vector3.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/enums/e_special_damage_type.hpp"
#include "foundation/util/game_timer.hpp"

#include <memory>
#include <optional>

namespace brindle {
class Text;
}

namespace brindlemark {

class DamageNumberSpawn;
class ITimeService;

/// One floating damage number: shows its value, drifts by MOVE_SPEED and fades from its element's start colour to
/// its finish colour over LIFE_TIME seconds of game time, then leaves its lane and is destroyed. While game time
/// is stopped it neither moves, fades nor expires. Template fields: "Damage" (its text) and the eight colours.
class DamageNumberBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    /// Drift in world units per game-time second.
    static constexpr brindle::Vector3 MOVE_SPEED{-8.0f, 24.0f, 0.0f};
    /// Game-time seconds a number lives.
    static constexpr float LIFE_TIME = 3.0f;

    brindle::Ref<brindle::Text> Damage;
    brindle::Color ColorNormalStart = brindle::Color::White();
    brindle::Color ColorNormalFinish = brindle::Color::White();
    brindle::Color ColorFireStart = brindle::Color::White();
    brindle::Color ColorFireFinish = brindle::Color::White();
    brindle::Color ColorIceStart = brindle::Color::White();
    brindle::Color ColorIceFinish = brindle::Color::White();
    brindle::Color ColorPoisonStart = brindle::Color::White();
    brindle::Color ColorPoisonFinish = brindle::Color::White();
    ESpecialDamageType DamageType = ESpecialDamageType::None;

    /// Shows value (as DamageUtil writes damage) in the colours of its element.
    void SetValue(int value, ESpecialDamageType damageType);
    /// The lane it belongs to (weak: the lane may be dropped first).
    void SetParent(std::weak_ptr<DamageNumberSpawn> parent) { _parent = std::move(parent); }

    void Inject(brindle::Container& container) override;
    /// Tests and the container's owner give the clock directly.
    void Inject(const ITimeService& timeService) { _timeService = &timeService; }

protected:
    void Update() override;

private:
    const ITimeService* _timeService = nullptr;
    std::optional<GameTimer> _timer;
    brindle::Color _colorStart = brindle::Color::White();
    brindle::Color _colorFinish = brindle::Color::White();
    std::weak_ptr<DamageNumberSpawn> _parent;
};

}  // namespace brindlemark
