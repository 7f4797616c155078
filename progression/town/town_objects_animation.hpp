#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/factories/i_model_holder.hpp"
#include "foundation/util/game_timer.hpp"
#include "progression/town/i_town_objects.hpp"
#include "progression/town/town_character_model.hpp"

#include <optional>

namespace brindle {
class Animator;
class Container;
}  // namespace brindle

namespace brindlemark {

class ITimeService;

/// An animated object of the town (a flag, a smoking chimney, a well's bucket): it idles, or, with WithAction,
/// plays its "Action" animation every 1 to 5 s of game time.
class TownObjectsAnimation : public brindle::Component,
                             public brindle::IInjectable,
                             public IModelHolder,
                             public ITownObjects {
public:
    /// Seconds of game time between two actions, at least and at most.
    static constexpr float MIN_PAUSE = 1.0f;
    static constexpr float MAX_PAUSE = 5.0f;

    void Inject(brindle::Container& container) override;
    /// The clock must outlive the object; takes the object's animator.
    void Inject(const ITimeService& timeService);

    void SetModel(const std::any& model) override;
    void StartAction(CityManager& cityManager) override;
    void Destroy() override;

    const std::optional<TownSimpleModel>& Model() const { return _model; }

protected:
    void Update() override;

private:
    brindle::Animator* animator();

    brindle::Ref<brindle::Animator> _myAnimator;
    std::optional<TownSimpleModel> _model;
    std::optional<GameTimer> _timer;
    const ITimeService* _timeService = nullptr;
};

}  // namespace brindlemark
