#include "battle/effects/damage_number_behaviour.hpp"

#include "battle/effects/damage_number_spawn.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/util/damage_util.hpp"

namespace brindlemark {

void DamageNumberBehaviour::Inject(brindle::Container& container) { Inject(container.Resolve<ITimeService>()); }

void DamageNumberBehaviour::SetValue(int value, ESpecialDamageType damageType) {
    DamageType = damageType;
    switch (damageType) {
        case ESpecialDamageType::Fire:
            _colorStart = ColorFireStart;
            _colorFinish = ColorFireFinish;
            break;
        case ESpecialDamageType::Ice:
            _colorStart = ColorIceStart;
            _colorFinish = ColorIceFinish;
            break;
        case ESpecialDamageType::Poison:
            _colorStart = ColorPoisonStart;
            _colorFinish = ColorPoisonFinish;
            break;
        case ESpecialDamageType::None:
            _colorStart = ColorNormalStart;
            _colorFinish = ColorNormalFinish;
            break;
    }
    if (brindle::Text* text = Damage.Get()) {
        text->SetText(DamageUtil::DamageToString(value));
        text->Tint = _colorStart;
    }
}

void DamageNumberBehaviour::Update() {
    if (!_timeService || !_timeService->Active()) return;
    // The life starts on the number's first running frame.
    if (!_timer) _timer.emplace(*_timeService, LIFE_TIME);
    if (_timer->Update()) {
        if (auto parent = _parent.lock()) parent->Remove(*this);
        GetGameObject().Destroy();
        return;
    }
    brindle::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + MOVE_SPEED * _timeService->DeltaTime());
    if (brindle::Text* text = Damage.Get())
        text->Tint = brindle::Color::Lerp(_colorFinish, _colorStart, _timer->GetCurrentTime() / LIFE_TIME);
}

}  // namespace brindlemark
