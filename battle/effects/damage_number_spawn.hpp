#pragma once

#include "battle/effects/damage_number_record.hpp"
#include "engine/core/vector3.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/util/game_timer.hpp"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace brindle {
class GameObject;
}

namespace brindlemark {

class DamageNumberBehaviour;
class ITimeService;
class ObjectFactory;

/// One lane of damage numbers above one character: hits queued on it within UNION_TIME of the first show as one
/// number, SHIFT x its index away from lane 0. Shared: its numbers keep a weak handle, so a lane dropped at a
/// battle's end lets its last numbers float on. Main thread only.
class DamageNumberSpawn : public std::enable_shared_from_this<DamageNumberSpawn> {
public:
    /// Offset of one lane from the previous, world units.
    static constexpr brindle::Vector3 SHIFT{12.0f, 12.0f, 0.0f};
    /// Game-time seconds within which hits of one lane merge.
    static constexpr float UNION_TIME = 0.4f;

    /// All must outlive the lane; canvas is the damage-numbers canvas (a missing one shows nothing).
    DamageNumberSpawn(const ITimeService& timeService, ObjectFactory& objectFactory,
                      brindle::Ref<brindle::GameObject> canvas, int index);

    /// Queues a hit; the first of a batch starts the merge timer, later ones do not extend it.
    void Enqueue(DamageNumberRecord record);
    /// Once the merge timer has run out, shows the batch's sum with the first hit's target and element.
    void Tick();
    void Add(DamageNumberBehaviour& number);
    void Remove(const DamageNumberBehaviour& number);
    /// True when none of its numbers is still floating.
    bool IsFree() const;
    /// True while hits wait for the merge timer.
    bool HasQueued() const { return !_queue.empty(); }
    brindle::Vector3 GetShift() const { return SHIFT * static_cast<float>(_index); }
    int Index() const { return _index; }

    /// Element of the number it showed last (None until its first).
    ESpecialDamageType DamageType = ESpecialDamageType::None;

private:
    void release(const DamageNumberRecord& record);

    const ITimeService& _timeService;
    int _index;
    std::vector<brindle::Ref<DamageNumberBehaviour>> _numbers;
    ObjectFactory& _objectFactory;
    brindle::Ref<brindle::GameObject> _canvas;
    std::deque<DamageNumberRecord> _queue;
    std::optional<GameTimer> _timer;
};

}  // namespace brindlemark
