#include "battle/effects/damage_number_spawn.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/effects/damage_number_behaviour.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/object_factory.hpp"

#include <algorithm>

namespace brindlemark {

DamageNumberSpawn::DamageNumberSpawn(const ITimeService& timeService, ObjectFactory& objectFactory,
                                     brindle::Ref<brindle::GameObject> canvas, int index)
    : _timeService(timeService), _index(index), _objectFactory(objectFactory), _canvas(std::move(canvas)) {}

void DamageNumberSpawn::Enqueue(DamageNumberRecord record) {
    _queue.push_back(std::move(record));
    if (!_timer) _timer.emplace(_timeService, UNION_TIME);
}

void DamageNumberSpawn::Tick() {
    if (!_timer || !_timer->Update()) return;
    _timer.reset();
    if (_queue.empty()) return;
    DamageNumberRecord first = _queue.front();
    int sum = 0;
    for (const DamageNumberRecord& record : _queue) sum += record.Value;
    _queue.clear();
    first.Value = sum;
    release(first);
}

void DamageNumberSpawn::release(const DamageNumberRecord& record) {
    brindle::GameObject* canvas = _canvas.Get();
    CharacterBehaviour* target = record.Target.Get();
    if (!canvas || !target) return;
    FactoryDescriptionBuilder builder = FactoryDescriptionBuilder::Object(EFactoryType::FX);
    builder.Template("DamageNumber")
        .Parent(canvas)
        .PositionStyle(EPositionSettings::OverrideWorldPosition)
        .AtPosition(target->GetTransform().Position() + GetShift());
    brindle::GameObject* object = _objectFactory.Create(builder.Build());
    if (!object) return;
    DamageNumberBehaviour* number = object->GetComponent<DamageNumberBehaviour>();
    if (!number) return;
    number->SetValue(record.Value, record.DamageType);
    number->SetParent(weak_from_this());
    Add(*number);
    DamageType = record.DamageType;
}

void DamageNumberSpawn::Add(DamageNumberBehaviour& number) { _numbers.emplace_back(&number); }

void DamageNumberSpawn::Remove(const DamageNumberBehaviour& number) {
    std::erase_if(_numbers, [&](const auto& live) { return !live || live.Get() == &number; });
}

bool DamageNumberSpawn::IsFree() const {
    return std::none_of(_numbers.begin(), _numbers.end(), [](const auto& live) { return static_cast<bool>(live); });
}

}  // namespace brindlemark
